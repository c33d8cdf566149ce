"""The one layout of every JSON file the tools write, so that a generated scene reads and diffs
by its values, not as a column of lone numbers and brackets: an array or object whose one-line
form is short (a position, a colour, a list of names, a component with a field or two) stays on
one line; a longer one puts each item on its own line, indented by one space a level.

    import json_layout
    text = json_layout.text(value)   # the file's whole text, ending in a newline

Numbers and strings are written exactly as json.dumps writes them, so a value reads back the same."""
import json

INDENT = " "
SHORT = 80  # the longest one-line form, in characters, of an array or object kept on one line


def text(value):
    return _layout(value, 0) + "\n"


def _layout(value, depth):
    flat = json.dumps(value)
    if not isinstance(value, (dict, list)) or len(flat) <= SHORT:
        return flat
    if isinstance(value, dict):
        return _block("{", "}", [json.dumps(k) + ": " + _layout(v, depth + 1) for k, v in value.items()], depth)
    return _block("[", "]", [_layout(v, depth + 1) for v in value], depth)


def _block(opening, closing, items, depth):
    inner = INDENT * (depth + 1)
    return opening + "\n" + inner + (",\n" + inner).join(items) + "\n" + INDENT * depth + closing
