\initial {!}
\entry {!bang}{1}
\initial {_}
\entry {\_under}{1}
\initial {{$}}
\entry {$}{3}
\initial {�}
\entry {émigré}{1}
\initial {1}
\entry {10}{1}
\initial {9}
\entry {9}{1}
\initial {A}
\entry {apple}{1}
\initial {B}
\entry {b}{9}
\entry {B}{1}
\entry {Banana}{2}
\initial {C}
\entry {cherry}{4}
\initial {P}
\entry {pear, nine}{9}
\entry {pear, ten}{10}
