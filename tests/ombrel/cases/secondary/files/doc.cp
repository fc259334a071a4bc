\entry {avocado}{7}{avocado}{ripe}
\entry {banana}{1}{banana}
\entry {apple}{5}{apple}
\entry {apple}{3}{apple}
\entry {avocado}{2}{avocado}{green}
\entry {avocado}{9}{avocado}{ripe}
\entry {avocado, ripe}{11}{avocado}
