\entry {b}{2}{b}
\entry {a}{1}{a}
