#!/usr/bin/env python3
"""Reads the sample report's HTML page with Python's HTML parser: one summary row and one
section per step, a thumbnail for every image with pixels (none for the empty one), each an
8-bit BMP at most 128 pixels a side, shown at its size (tiny ones enlarged), nothing fetched from
outside, no script, and the component's markup shown as text.

Arguments: <folder> <writer program and its emulator...>; the writer makes <folder>/html/index.html."""
import base64
import html.parser
import struct
import subprocess
import sys

folder, writer = sys.argv[1], sys.argv[2:]
subprocess.run(writer + [folder], check=True)
with open(folder + "/html/index.html", encoding="utf-8") as f:
    page = f.read()


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.open = []          # tags open around the current position
        self.summary_rows = []  # class of each <tr> in the summary table's body
        self.sections = []
        self.images = []
        self.tags = set()
        self.details_open = 0
        self.text = []
        self.overall = None

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        self.tags.add(tag)
        classes = (attrs.get("class") or "").split()
        if tag == "tr" and "tbody" in self.open and self.in_summary:
            self.summary_rows.append(classes)
        if tag == "table":
            self.in_summary = "summary" in classes
        if tag == "section":
            self.sections.append(classes)
        if tag == "img":
            self.images.append(attrs)
        if tag == "details" and "open" in attrs:
            self.details_open += 1
        if "overall" in classes:
            self.overall = ""
        for name in ("src", "href"):
            value = attrs.get(name) or ""
            if value and not value.startswith(("data:image/bmp;base64,", "#")):
                raise SystemExit("fetches from outside: %s=%r" % (name, value[:80]))
        if tag not in ("img", "br", "meta"):
            self.open.append(tag)

    def handle_endtag(self, tag):
        if tag in self.open:
            del self.open[len(self.open) - 1 - self.open[::-1].index(tag):]

    def handle_data(self, data):
        self.text.append(data)
        if self.overall == "":
            self.overall = data

    in_summary = False


parsed = Page()
parsed.feed(page)
parsed.close()
errors = []
def expect(condition, what):
    if not condition:
        errors.append(what)

verdicts = [c[0] for c in parsed.summary_rows]
expect(verdicts == ["pass", "pass", "deviation", "pass", "fail", "skipped", "pass", "deviation", "fail", "skipped"],
       "summary rows: %s" % verdicts)
expect([c[1] for c in parsed.sections] == verdicts, "sections: %s" % parsed.sections)
expect(parsed.overall == "FAILED", "overall verdict: %r" % parsed.overall)
expect(parsed.details_open == 2, "open evidence: %d, the failures have 2" % parsed.details_open)
expect("script" not in parsed.tags, "a script element")
expect("link" not in parsed.tags and "@import" not in page and "url(" not in page, "an outside style sheet")

# The sample's images: three presses 256 x 360, then 400 x 100, 40 x 300, 1 x 1 and one empty.
sizes = []
for image in parsed.images:
    bmp = base64.b64decode(image["src"].split(",", 1)[1], validate=True)
    width, height = struct.unpack_from("<ii", bmp, 18)
    bits, = struct.unpack_from("<H", bmp, 28)
    expect(bmp[:2] == b"BM" and bits == 8 and len(bmp) == struct.unpack_from("<I", bmp, 2)[0], "not an 8-bit BMP")
    # Shown at its size, or a whole number of times it when tiny (enlarged pixel by pixel).
    shown = (int(image["width"]), int(image["height"]))
    scale = shown[0] // width
    expect(shown == (width * scale, height * scale) and (scale == 1) == ("enlarged" not in (image.get("class") or "")),
           "shown at %s, the BMP is %dx%d" % (shown, width, height))
    sizes.append((width, height, scale))
expect(sizes == [(91, 128, 1)] * 3 + [(128, 32, 1), (17, 128, 1), (1, 1, 32)], "thumbnails: %s" % sizes)
expect(page.count('class="empty"') == 1, "the empty image's placeholder")

text = "".join(parsed.text)
for shown in ("<script>alert(\"x\")</script> a=\"b\" & 'c' ]]> <img src=x>", "指纹读取器 VQ-Sim 200（测试）",
              "OnFeatureReady 未到达 within 10 s", "\ufffd[31m", "4 passed, 2 deviations, 2 failed, 2 skipped in 15.6 s"):
    expect(shown in text, "not shown as text: %r" % shown)

if errors:
    print("\n".join(errors))
    sys.exit(1)
print("index.html: %d summary rows, %d sections, %d thumbnails; no script, nothing fetched" %
      (len(parsed.summary_rows), len(parsed.sections), len(parsed.images)))
