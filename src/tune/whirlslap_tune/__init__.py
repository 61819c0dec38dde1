"""The balancer: searches a tuning file's numbers for values that meet a designer's goals."""
