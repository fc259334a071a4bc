\initial {A}
\entry {a}{1}
\initial {B}
\entry {b}{2}
