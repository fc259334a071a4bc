\entry {cherry}{4}{cherry}
\entry {Banana}{2}{Banana}
\entry {apple}{1}{apple}
\entry {b}{9}{b}
\entry {B}{1}{B}
\entry {10}{1}{10}
\entry {9}{1}{9}
\entry {_under}{1}{\_under}
\entry {!bang}{1}{!bang}
\entry {émigré}{1}{émigré}
\entry {{$}}{3}{$}
\entry {pear}{10}{pear, ten}
\entry {pear}{9}{pear, nine}
