\initial {A}
\entry {apple}{3, 5}
\primary {avocado}
\secondary {green}{2}
\secondary {ripe}{7, 9, 11}
\initial {B}
\entry {banana}{1}
