#!/usr/bin/env python3
"""Reads the sample report's JUnit file as CI servers do: it must parse (Python's XML parser
and xmllint), each suite's counts must match its test cases, the totals the suites, every
failure and skip must say why, and the component's texts must come back as written, with
only the bytes XML cannot hold replaced.

Arguments: <folder> <writer program and its emulator...>; the writer makes <folder>/junit.xml."""
import subprocess
import sys
import xml.etree.ElementTree as ET

folder, writer = sys.argv[1], sys.argv[2:]
subprocess.run(writer + [folder], check=True)
path = folder + "/junit.xml"
subprocess.run(["xmllint", "--noout", path], check=True)
root = ET.parse(path).getroot()

errors = []
def expect(condition, what):
    if not condition:
        errors.append(what)

expect(root.tag == "testsuites", "root is <%s>" % root.tag)
suites = root.findall("testsuite")
# The sample's groups in the order they first appear, with (tests, failures, skipped).
expected = {"Identity": (2, 0, 0), "Enumeration": (2, 0, 0), "Opening": (1, 1, 0), "Threads": (1, 0, 1),
            "Capture": (3, 1, 0), "Matching": (1, 0, 1)}
expect([s.get("name") for s in suites] == list(expected), "suites: %s" % [s.get("name") for s in suites])

totals = {"tests": 0, "failures": 0, "errors": 0, "skipped": 0}
for suite in suites:
    name = suite.get("name")
    cases = suite.findall("testcase")
    counted = {"tests": len(cases), "failures": sum(c.find("failure") is not None for c in cases),
               "errors": sum(c.find("error") is not None for c in cases),
               "skipped": sum(c.find("skipped") is not None for c in cases)}
    for key, value in counted.items():
        expect(int(suite.get(key)) == value, "%s: %s=%s, counted %d" % (name, key, suite.get(key), value))
        totals[key] += value
    expect((counted["tests"], counted["failures"], counted["skipped"]) == expected.get(name), "%s: %s" % (name, counted))
    expect(abs(float(suite.get("time")) - sum(float(c.get("time")) for c in cases)) < 0.002, name + ": time")
    expect(suite.get("timestamp") == "2026-12-18T04:10:00", name + ": timestamp")
    props = {p.get("name"): p.get("value") for p in suite.findall("properties/property")}
    expect(props.get("mode") == "automatic" and props.get("started") == "2026-12-18T04:10:00Z", name + ": properties")
    for case in cases:
        label = case.get("name")
        expect(case.get("classname") == "quorlcheck." + name, label + ": classname")
        float(case.get("time"))
        failure, skipped = case.find("failure"), case.find("skipped")
        expect(failure is None or (failure.get("message") and failure.get("type") and failure.text),
               label + ": failure without message, type or evidence")
        expect(skipped is None or skipped.get("message"), label + ": skipped without message")
for key, value in totals.items():
    expect(int(root.get(key)) == value, "testsuites %s=%s, counted %d" % (key, root.get(key), value))
expect(float(root.get("time")) == 15.6, "testsuites time")

def case(name):
    return root.find(".//testcase[@name='%s']" % name)

deviation = case("enumeration.count").find("properties/property[@name='deviation']")
expect(deviation is not None and deviation.get("value").startswith("the count comes back as 0"), "deviation property")
expect(case("enumeration.count").find("system-out") is not None, "deviation evidence")
out = case("enumeration.names").find("system-out").text.split("\n")
expect(out[0] == "GetDeviceName(7) = \"指纹读取器 VQ-Sim 200（测试）\"", "Chinese: %r" % out[0])
expect(out[1] == "<script>alert(\"x\")</script> a=\"b\" & 'c' ]]> <img src=x>", "markup: %r" % out[1])
expect(out[2] == "control \ufffd\ufffd[31m and broken \ufffd\ufffd\ufffd\ufffd bytes", "replaced: %r" % out[2])
failure = case("capture.feature").find("failure")
expect(failure.get("message") == "OnFeatureReady 未到达 within 10 s", "failure message: %r" % failure.get("message"))
timing = case("opening.open_close").find("properties/property[@name='timing (ms): OpenDeviceEx']")
expect(timing is not None and float(timing.get("value")) == 1480.25, "timing property")
expect(case("matching.score").find("skipped").get("message") == "skipped", "skip without a message")

if errors:
    print("\n".join(errors))
    sys.exit(1)
print("junit.xml: %d suites, %d tests, %d failures, %d skipped; parsed, counts agree" %
      (len(suites), totals["tests"], totals["failures"], totals["skipped"]))
