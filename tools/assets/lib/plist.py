"""Writes XML property lists deterministically (dict keys in the order given)."""
from xml.sax.saxutils import escape

HEADER = ('<?xml version="1.0" encoding="UTF-8"?>\n'
          '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
          '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">\n'
          '<plist version="1.0">\n')


def _real(value):
    text = repr(float(value))
    return text[:-2] if text.endswith(".0") else text


def _emit(value, indent, lines):
    pad = "    " * indent
    if isinstance(value, bool):
        lines.append(f"{pad}<{'true' if value else 'false'}/>")
    elif isinstance(value, int):
        lines.append(f"{pad}<integer>{value}</integer>")
    elif isinstance(value, float):
        lines.append(f"{pad}<real>{_real(value)}</real>")
    elif isinstance(value, str):
        lines.append(f"{pad}<string>{escape(value)}</string>")
    elif isinstance(value, dict):
        lines.append(f"{pad}<dict>")
        for key, item in value.items():
            lines.append(f"{pad}    <key>{escape(str(key))}</key>")
            _emit(item, indent + 1, lines)
        lines.append(f"{pad}</dict>")
    elif isinstance(value, (list, tuple)):
        lines.append(f"{pad}<array>")
        for item in value:
            _emit(item, indent + 1, lines)
        lines.append(f"{pad}</array>")
    else:
        raise TypeError(f"plist: cannot write {type(value).__name__}")


def dumps(value):
    lines = []
    _emit(value, 0, lines)
    return HEADER + "\n".join(lines) + "\n</plist>\n"


def write(path, value):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(dumps(value), encoding="utf-8")
