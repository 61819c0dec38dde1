"""Reads values out of a tuning file's text by the writer's key names
("economy.speedLevels[2]", "levels.level[0].totalHP", "heads.A.maxHp")."""

import re
import tomllib

_PART = re.compile(r"^([A-Za-z0-9_]+)((?:\[\d+\])*)$")


def value_at(document, key):
    """The value at `key` in a parsed document, or None when there is none."""
    node = document
    for part in key.split("."):
        match = _PART.match(part)
        if not match or not isinstance(node, dict) or match.group(1) not in node:
            return None
        node = node[match.group(1)]
        for index in re.findall(r"\[(\d+)\]", match.group(2)):
            if not isinstance(node, list) or int(index) >= len(node):
                return None
            node = node[int(index)]
    return node


def start_values(text, keys):
    """Each key's number in the tuning file's text (None where it is not a number)."""
    document = tomllib.loads(text)
    values = {}
    for key in keys:
        value = value_at(document, key)
        values[key] = value if isinstance(value, (int, float)) and not isinstance(value, bool) \
            else None
    return values
