\entry {a}{1}
