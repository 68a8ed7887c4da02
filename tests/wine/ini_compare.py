#!/usr/bin/env python3
"""Our INI reader against the platform's profile functions, over a table of INI files.

Usage: ini_compare.py WORK_DIR INI_DUMP -- PROFILE_DUMP_COMMAND...

Writes each case of the table into WORK_DIR, reads them all with ini_dump (our reader)
and with the profile_dump command (the Windows program, run under Wine from WORK_DIR),
and compares the two views case by case. Every case must read the same, except the one
difference the reader keeps on purpose (an empty key name). Exits 1 on any other
difference, naming the case and both views.
"""
import subprocess
import sys

SECTIONS = ["S", "T", "Missing"]

# (name, file bytes, how our view relates to the platform's: "same", or the two views
# of a case where we differ on purpose, each the lines printed for section S).
CASES = [
    ("plain", b"[S]\r\na=1\r\nb=2\r\n", "same"),
    ("empty value", b"[S]\r\na=\r\nb=2\r\n", "same"),
    ("duplicate keys", b"[S]\r\na=1\r\nb=2\r\na=3\r\n", "same"),
    ("keys in other letter case", b"[S]\r\nKey=1\r\nKEY=2\r\nkey=3\r\nother=4\r\n", "same"),
    ("blanks around names and values", b"[S]\r\n  a  =  1  \r\n\tb\t=\t2\t\r\n \x0bc\x0c=\x1a3\x1a\r\n", "same"),
    ("blanks inside values", b"[S]\r\na= x  y \r\nb=x\x01\r\n", "same"),
    ("double quotes", b"[S]\r\na=\"q\"\r\nb=\" q \"\r\nc=\"\"\r\nd=\"a\"b\"\r\n", "same"),
    ("single quotes", b"[S]\r\na='q'\r\nb=' q '\r\n", "same"),
    ("quotes that do not pair", b"[S]\r\na=\"q\r\nb=q\"\r\nc='q\"\r\nd=\"\r\ne=x\"y\"\r\n", "same"),
    ("comments", b"; top\r\n[S]\r\n; c=1\r\na=1\r\n;b=2\r\n  ; d=3\r\ne=4 ; not a comment\r\n", "same"),
    ("a hash is no comment", b"[S]\r\n#a=1\r\nb=2\r\n", "same"),
    ("duplicate sections", b"[S]\r\na=1\r\n[T]\r\nb=2\r\n[S]\r\nc=3\r\n[s]\r\nd=4\r\n", "same"),
    ("section names: letter case and blanks", b"[ s ]\r\na=1\r\n[t]\r\nb=2\r\n", "same"),
    ("text after the section header", b"[S] x\r\na=1\r\n[T]]\r\nb=2\r\n", "same"),
    ("\"=\" inside values", b"[S]\r\na=b=c\r\nd==\r\n", "same"),
    ("LF-only file", b"[S]\na=1\nb=2\n[T]\nc=3\n", "same"),
    ("no line end at the end", b"[S]\r\na=1\r\nb=2", "same"),
    ("empty lines", b"\r\n[S]\r\n\r\na=1\r\n\r\n\r\nb=2\r\n", "same"),
    ("entries before any section", b"x=0\r\n[S]\r\na=1\r\n", "same"),
    ("a line without \"=\"", b"[S]\r\na=1\r\nlonely\r\nb=2\r\n", "same"),
    ("a line without \"=\" before an entry of its name", b"[S]\r\nF1\r\nF1=x\r\nF2=y\r\n", "same"),
    ("lone-CR line ends", b"[S]\ra=1\rb=2\r[T]\rc=3\r", "same"),
    ("lone CRs among CR LF line ends", b"[S]\r\na=1\rb=2\r\nc=3\r\n", "same"),
    ("a header without its closing bracket", b"[S]\r\na=1\r\n[T\r\nb=2\r\n", "same"),
    ("an empty key name", b"[S]\r\na=1\r\n =v\r\nb=2\r\n",
     # The platform's key list ends at the empty name, losing "b"; we read on.
     {"platform": ["[S]", "a=1"], "ours": ["[S]", "a=1", "=v", "b=2"]}),
]


def views(output, names):
    """Splits a dump into {case file: [lines]}."""
    out, current = {}, None
    for line in output.split(b"\n"):
        if line.startswith(b"== "):
            current = line[3:].decode()
            out[current] = []
        elif current is not None and line:
            out[current].append(line.decode("latin-1"))
    missing = [n for n in names if n not in out]
    if missing:
        raise SystemExit("FAIL: no output for " + ", ".join(missing))
    return out


def section(lines, name):
    """The lines of one section of a case's view."""
    start = lines.index("[" + name + "]")
    end = start + 1
    while end < len(lines) and not lines[end].startswith("["):
        end += 1
    return lines[start:end]


def main():
    work, ours_cmd, sep, *platform_cmd = sys.argv[1:]
    assert sep == "--" and platform_cmd, __doc__
    names = []
    for i, (_, data, _) in enumerate(CASES, 1):
        name = "case%02d.ini" % i
        with open(work + "/" + name, "wb") as f:
            f.write(data)
        names.append(name)
    args = [str(len(SECTIONS))] + SECTIONS + names
    ours = views(subprocess.run([ours_cmd] + args, cwd=work, check=True, capture_output=True).stdout, names)
    platform = views(subprocess.run(platform_cmd + args, cwd=work, check=True, capture_output=True).stdout, names)

    failures = []
    for (what, _, expected), name in zip(CASES, names):
        if expected == "same":
            if ours[name] != platform[name]:
                failures.append("%s (%s):\n  platform: %s\n  ours:     %s" % (what, name, platform[name], ours[name]))
            continue
        got = {"platform": section(platform[name], "S"), "ours": section(ours[name], "S")}
        if got != expected:
            failures.append("%s (%s), a difference kept on purpose, reads otherwise now:\n  expected: %s\n  got:      %s"
                            % (what, name, expected, got))
    if failures:
        print("FAIL: our INI reader and the platform's profile functions differ:\n" + "\n".join(failures))
        return 1
    print("the INI reader reads %d files as the platform does (one difference on purpose)" % len(CASES))
    return 0


if __name__ == "__main__":
    sys.exit(main())
