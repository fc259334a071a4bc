\entry {a}{1}{a}
\entry {b}{}{b}
