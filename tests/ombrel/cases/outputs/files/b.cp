\entry {d}{4}{d}
\entry {c}{3}{c}
