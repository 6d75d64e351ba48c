#!/usr/bin/env python3
"""Reads the sample report's JUnit file (every verdict: pass, deviation, failure, skipped) as
CI servers do. It must be valid against the junit-10 schema that Jenkins' xUnit plugin checks
every file with (its rules in xunit-junit-10.xsd, validated by xmllint); each rule of that
schema must be one the validation enforces (the file broken in that one way is refused), and
the schema no narrower than the plugin's (files it allows are allowed). Then as a CI page reads
it: each suite's counts match its test cases and the totals the suites, every failure and skip
says why, a deviation shows in its case's output, and the component's texts come back as
written, with only the bytes XML cannot hold replaced.

Arguments: <folder> <writer program and its emulator...>; the writer makes <folder>/junit.xml."""
import copy
import itertools
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

folder, writer = sys.argv[1], sys.argv[2:]
schema = os.path.join(os.path.dirname(os.path.abspath(__file__)), "xunit-junit-10.xsd")
subprocess.run(writer + [folder], check=True)
path = folder + "/junit.xml"
subprocess.run(["xmllint", "--noout", path], check=True)
written = ET.parse(path).getroot()

errors = []
def expect(condition, what):
    if not condition:
        errors.append(what)


def validation(root, name):
    """xmllint's verdict on `root` written as <folder>/<name>.xml: (valid, its messages)."""
    file = os.path.join(folder, name + ".xml")
    if root is not None:
        ET.ElementTree(root).write(file, encoding="UTF-8", xml_declaration=True)
    run = subprocess.run(["xmllint", "--noout", "--schema", schema, file], capture_output=True, text=True)
    return run.returncode == 0, run.stderr


valid, why = validation(None, "junit")
expect(valid, "junit.xml breaks the junit-10 schema:\n" + why)

# The schema's own pattern for seconds, as the released plugin's errors quote it, and ours
# accept the same texts: all of up to eight characters made of a digit, comma, point, sign
# and exponent (the digits stand for any; XML Schema patterns match the whole text).
schema_seconds = r"(([0-9]{0,3},)*[0-9]{3}|[0-9]{0,3})*(\.[0-9]{0,3})?"
xs = "{http://www.w3.org/2001/XMLSchema}"
ours = ET.parse(schema).getroot().find(
    "%ssimpleType[@name='Seconds']/%srestriction/%spattern" % (xs, xs, xs)).get("value")
for length in range(9):
    for text in map("".join, itertools.product("0,.-e", repeat=length)):
        theirs_take, ours_take = bool(re.fullmatch(schema_seconds, text)), bool(re.fullmatch(ours, text))
        expect(theirs_take == ours_take, "seconds %r: the schema %s, ours %s" % (text, theirs_take, ours_take))


def suite(root): return root.find("testsuite")
def case(root): return root.find("testsuite/testcase")
def first(tag): return lambda root: root.find(".//" + tag)
def add(parent, tag, **attributes):
    return lambda root: parent(root).append(ET.Element(tag, attributes))
def give(element, **attributes):
    return lambda root: element(root).attrib.update(attributes)
def drop(element, attribute):
    return lambda root: element(root).attrib.pop(attribute)
def text(element, value):
    return lambda root: setattr(element(root), "text", value)
def itself(root): return root


# Each rule of the schema: the written file broken in that one way, and what xmllint must
# then say. The two first are the rules the file used to break.
rules = [
    ("a case holds no properties", add(case, "properties"), "Element 'properties': This element is not expected"),
    ("<testsuites> has no skipped count", give(itself, skipped="1"), "Element 'testsuites', attribute 'skipped'"),
    ("<testsuites> has no timestamp", give(itself, timestamp="2026-12-18T04:10:00"),
     "Element 'testsuites', attribute 'timestamp'"),
    ("<testsuites> holds suites only", add(itself, "properties"), "Element 'properties': This element is not expected"),
    ("seconds have at most three decimals", give(itself, time="15.6001"), "Element 'testsuites', attribute 'time'"),
    ("seconds have no sign", give(suite, time="-0.001"), "Element 'testsuite', attribute 'time'"),
    ("seconds have no exponent", give(suite, time="1e3"), "Element 'testsuite', attribute 'time'"),
    ("a suite takes the listed attributes only", give(suite, disabled="0"), "Element 'testsuite', attribute 'disabled'"),
    ("a suite holds no outcome of its own", add(suite, "failure"), "Element 'failure': This element is not expected"),
    ("a case takes the listed attributes only", give(case, timestamp="2026-12-18T04:10:00"),
     "Element 'testcase', attribute 'timestamp'"),
    ("a case has a name", drop(case, "name"), "Element 'testcase': The attribute 'name' is required"),
    ("a failure holds text only", add(first("failure"), "system-out"),
     "Element 'system-out': This element is not expected"),
    ("a skip takes a type and a message only", give(first("skipped"), reason="x"),
     "Element 'skipped', attribute 'reason'"),
    ("properties hold properties only", add(first("properties"), "system-out"),
     "Element 'system-out': This element is not expected"),
    ("a property has a value", drop(first("property"), "value"), "Element 'property': The attribute 'value' is required"),
    ("a property has a name", drop(first("property"), "name"), "Element 'property': The attribute 'name' is required"),
    ("a property is empty", text(first("property"), "x"), "Element 'property'"),
    ("output is text only", add(first("system-out"), "b"), "Element 'system-out'"),
    ("a rerun has a type", add(case, "rerunFailure"), "Element 'rerunFailure': The attribute 'type' is required"),
] + [("a suite has its %s" % attribute, drop(suite, attribute),
      "Element 'testsuite': The attribute '%s' is required" % attribute)
     for attribute in ("name", "tests", "failures", "errors")]

# What the schema allows beyond what the file uses, which ours must allow too.
def bare_case(root):
    added = ET.SubElement(suite(root), "testcase", name="")
    for tag in ("error", "skipped", "failure"):
        ET.SubElement(added, tag, type="t", message="m").text = "text"
    ET.SubElement(added, "system-err").text = "text"
    flaky = ET.SubElement(added, "flakyFailure", type="t")
    for tag in ("stackTrace", "system-out", "system-err"):
        ET.SubElement(flaky, tag)

allowed = [
    ("suites nest", add(suite, "testsuite", name="inner", tests="0", failures="0", errors="0")),
    ("seconds grouped by commas, and none at all", lambda root: (suite(root).set("time", "1,234,567.5"),
                                                                 root.set("time", ""))),
    ("empty properties, suite output", lambda root: (add(suite, "properties")(root), add(suite, "system-err")(root))),
    ("a bare case with every outcome and output", bare_case),
    ("a suite's optional attributes", give(suite, hostname="h", id="1", package="p", file="f", log="l", url="u",
                                           group="g")),
]

for number, (rule, breaking, said) in enumerate(rules):
    root = copy.deepcopy(written)
    breaking(root)
    valid, why = validation(root, "broken-%d" % number)
    expect(not valid and said in why, "%s: not enforced (xmllint said %r, expected %r)" % (rule, why, said))
for number, (what, change) in enumerate(allowed):
    root = copy.deepcopy(written)
    change(root)
    valid, why = validation(root, "allowed-%d" % number)
    expect(valid, "%s: refused, though the schema allows it: %s" % (what, why))

root = written
expect(root.tag == "testsuites", "root is <%s>" % root.tag)
suites = root.findall("testsuite")
# The sample's groups in the order they first appear, with (tests, failures, skipped).
expected = {"Identity": (2, 0, 0), "Enumeration": (2, 0, 0), "Opening": (1, 1, 0), "Threads": (1, 0, 1),
            "Capture": (3, 1, 0), "Matching": (1, 0, 1)}
expect([s.get("name") for s in suites] == list(expected), "suites: %s" % [s.get("name") for s in suites])

totals = {"tests": 0, "failures": 0, "errors": 0}
properties = {}
for suite_element in suites:
    name = suite_element.get("name")
    cases = suite_element.findall("testcase")
    counted = {"tests": len(cases), "failures": sum(c.find("failure") is not None for c in cases),
               "errors": sum(c.find("error") is not None for c in cases),
               "skipped": sum(c.find("skipped") is not None for c in cases)}
    for key, value in counted.items():
        expect(int(suite_element.get(key)) == value, "%s: %s=%s, counted %d" % (name, key, suite_element.get(key), value))
        totals[key] = totals.get(key, 0) + value
    expect((counted["tests"], counted["failures"], counted["skipped"]) == expected.get(name), "%s: %s" % (name, counted))
    expect(abs(float(suite_element.get("time")) - sum(float(c.get("time")) for c in cases)) < 0.002, name + ": time")
    expect(suite_element.get("timestamp") == "2026-12-18T04:10:00", name + ": timestamp")
    props = {p.get("name"): p.get("value") for p in suite_element.findall("properties/property")}
    properties.update(props)
    expect(props.get("mode") == "automatic" and props.get("started") == "2026-12-18T04:10:00Z", name + ": properties")
    for c in cases:
        label = c.get("name")
        expect(c.get("classname") == "quorlcheck." + name, label + ": classname")
        float(c.get("time"))
        expect(props.get(label + " title"), label + ": no title among its suite's properties")
        failure, skipped = c.find("failure"), c.find("skipped")
        expect(failure is None or (failure.get("message") and failure.get("type") and failure.text),
               label + ": failure without message, type or evidence")
        expect(skipped is None or skipped.get("message"), label + ": skipped without message")
for key in ("tests", "failures", "errors"):
    expect(int(root.get(key)) == totals[key], "testsuites %s=%s, counted %d" % (key, root.get(key), totals[key]))
expect(float(root.get("time")) == 15.6, "testsuites time")

def case_named(name):
    return root.find(".//testcase[@name='%s']" % name)

def output(name):
    found = case_named(name).find("system-out")
    return [] if found is None else found.text.split("\n")

# Each deviation as a property for machines and as the first line of its case's output for
# people; a pass with a message shows it the same way.
deviations = {name[:-len(" deviation")]: value for name, value in properties.items() if name.endswith(" deviation")}
expect(sorted(deviations) == ["capture.image_sizes", "enumeration.count"], "deviations: %s" % sorted(deviations))
expect(deviations.get("enumeration.count", "").startswith("the count comes back as 0"), "deviation property")
for name, message in deviations.items():
    expect(output(name)[:1] == ["DEVIATION: " + message], "%s: output %r" % (name, output(name)[:1]))
expect(output("enumeration.count")[1:3] == ["EnumDevices(256 codes) -> count 0, result 0",
                                            "codes beyond the count untouched"], "deviation evidence")
out = output("enumeration.names")
expect(out[0] == "PASS: names in Chinese come through unchanged", "pass message: %r" % out[0])
expect(out[1] == "GetDeviceName(7) = \"指纹读取器 VQ-Sim 200（测试）\"", "Chinese: %r" % out[1])
expect(out[2] == "<script>alert(\"x\")</script> a=\"b\" & 'c' ]]> <img src=x>", "markup: %r" % out[2])
expect(out[3] == "control \ufffd\ufffd[31m and broken \ufffd\ufffd\ufffd\ufffd bytes", "replaced: %r" % out[3])
expect(output("identity.progid") == ["CLSIDFromProgID(\"QuorlCtrl.QuorlCtrl.1\") = S_OK", ""], "plain pass output")
failure = case_named("capture.feature").find("failure")
expect(failure.get("message") == "OnFeatureReady 未到达 within 10 s", "failure message: %r" % failure.get("message"))
timing = properties.get("opening.open_close timing (ms): OpenDeviceEx")
expect(timing is not None and float(timing) == 1480.25, "timing property")
expect(case_named("matching.score").find("skipped").get("message") == "skipped", "skip without a message")
expect(output("matching.score") == ["skipped by the operator", ""], "skip evidence")

if errors:
    print("\n".join(errors))
    sys.exit(1)
print("junit.xml: valid against the junit-10 schema, each of its %d rules enforced, %d allowances kept; "
      "%d suites, %d tests, %d failures; counts agree" %
      (len(rules), len(allowed), len(suites), totals["tests"], totals["failures"]))
