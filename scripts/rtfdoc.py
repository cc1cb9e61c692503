"""Small RTF documents in Windows-1251 from Python text, for the documents the
suite carries (the installer's licence). Blocks:
  ("title", text)  centred, large, bold, dark blue
  ("centre", text) centred
  ("h", text)      a bold heading
  ("p", text)      a justified paragraph
  ("li", n, text)  item n of a numbered list, hanging indent
  ("note", text)   an italic paragraph
The RTF is plain ASCII (every other character as \\'xx), CR LF line ends."""


def rtf_text(s):
    out = []
    for ch in s:
        if ch in "\\{}":
            out.append("\\" + ch)
        elif ord(ch) < 128:
            out.append(ch)
        else:
            out.append("\\'%02x" % ch.encode("cp1251")[0])
    return "".join(out)


def document(blocks):
    lines = [
        r"{\rtf1\ansi\ansicpg1251\deff0",
        r"{\fonttbl{\f0\fswiss\fcharset204 Arial;}}",
        r"{\colortbl;\red0\green0\blue128;}",
    ]
    for block in blocks:
        kind = block[0]
        if kind == "title":
            lines.append(r"\pard\qc\sa120\cf1\b\fs32 " + rtf_text(block[1]) + r"\b0\cf0\par")
        elif kind == "centre":
            lines.append(r"\pard\qc\sa60\fs20 " + rtf_text(block[1]) + r"\par")
        elif kind == "h":
            lines.append(r"\pard\sb200\sa80\b\fs24 " + rtf_text(block[1]) + r"\b0\par")
        elif kind == "p":
            lines.append(r"\pard\qj\sa100\fs20 " + rtf_text(block[1]) + r"\par")
        elif kind == "li":
            lines.append(r"\pard\qj\li360\fi-360\sa100\fs20 %d.\tab " % block[1] + rtf_text(block[2]) + r"\par")
        elif kind == "note":
            lines.append(r"\pard\qj\sb120\fs20\i " + rtf_text(block[1]) + r"\i0\par")
        else:
            raise ValueError("unknown block " + kind)
    lines.append("}")
    return ("\r\n".join(lines) + "\r\n").encode("ascii")
