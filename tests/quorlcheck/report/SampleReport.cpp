#include "tests/quorlcheck/report/SampleReport.h"

#include "quorlscript/FingerprintImage.h"

#include <cstddef>

namespace quorlcheck::sample
{

namespace
{

// The saved file comes last so that it can be left out. It is only a name: nothing is written to
// or read from it.
CapturedImage Fingerprint(std::string label, int width, int height, std::uint32_t seed, std::string savedFile = {})
{
    CapturedImage image{std::move(label), std::move(savedFile), width, height, {}};
    // Widened before multiplying, so the product is formed in size_t and not in int; 256 x 360
    // gives 92160 pixels.
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    image.gray = quorlscript::GenerateFingerprint(width, height, seed, pixels);
    return image;
}

} // namespace

StepResult MakeStep(std::string id, std::string group, std::string title, Verdict verdict, std::string message,
                    std::vector<std::string> evidence, double seconds)
{
    StepResult step;
    step.id = std::move(id);
    step.group = std::move(group);
    step.title = std::move(title);
    step.verdict = verdict;
    step.message = std::move(message);
    step.evidence = std::move(evidence);
    step.seconds = seconds;
    return step;
}

CheckReport SampleReport()
{
    CheckReport report;
    report.tool = "quorlcheck 1.0.0";
    report.component = "registered QuorlCtrl (C:\\Program Files (x86)\\Zyxtra Sensing\\zqreader.dll)";
    report.mode = "automatic";
    report.started = "2026-12-18T04:10:00Z";
    report.seconds = 15.6; // the steps take 15.38 s of it

    auto& steps = report.steps;
    steps.push_back(MakeStep("identity.progid", "Identity", "ProgID names the class both programs create",
                             Verdict::Pass, "", {"CLSIDFromProgID(\"QuorlCtrl.QuorlCtrl.1\") = S_OK"}, 0.012));
    steps.push_back(MakeStep("identity.typelib", "Identity", "type library VemraQuorlLib 1.0 registered and loadable",
                             Verdict::Pass, "", {"LoadRegTypeLib = S_OK", "IQuorlCtrl: 24 methods in interface order"},
                             0.034));
    steps.push_back(
        MakeStep("enumeration.count", "Enumeration", "count in range, nothing written beyond it", Verdict::Deviation,
                 "the count comes back as 0 while a reader is attached; the programs then list no reader",
                 {"EnumDevices(256 codes) -> count 0, result 0", "codes beyond the count untouched"}, 0.210));
    steps.push_back(MakeStep("enumeration.names", "Enumeration", "device names as the lists show them", Verdict::Pass,
                             "names in Chinese come through unchanged",
                             {"GetDeviceName(7) = \"指纹读取器 VQ-Sim 200（测试）\"", kHostileText,
                              "control \x01\x1B[31m and broken \xFF\xED\xA0\x80 bytes"},
                             0.051));
    steps.push_back(MakeStep("opening.open_close", "Opening", "open and close the first reader", Verdict::Failure,
                             "OpenDeviceEx returned -3 (HRESULT 0x8000FFFD) for the first listed reader",
                             {"OpenDeviceEx(code 7, index 0) = 0x8000FFFD", "low 16 bits: -3",
                              std::string("GetErrorText(-3) = ") + kHostileText,
                              "CloseDeviceEx not called: nothing was open", "message box: 打开设备失败, 错误码 -3"},
                             1.482));
    steps.back().timings = {{"OpenDeviceEx", 1480.25}};
    steps.push_back(MakeStep("threads.event_thread", "Threads", "events arrive on the creating thread",
                             Verdict::Skipped, "needs opening.open_close, which failed", {}, 0));

    StepResult enrolment = MakeStep(
        "capture.enrolment", "Capture", "three presses make a template", Verdict::Pass, "",
        {"StartGetTemplate = 0", "OnSwipeImage x3, OnTemplateReady after 2.61 s", "template text: 1024 characters"},
        2.64);
    for (int press = 1; press <= 3; ++press)
        enrolment.images.push_back(
            Fingerprint("enrolment step " + std::to_string(press) + ", quality " + std::to_string(press == 2 ? 0 : 1),
                        256, 360, 40 + press, "c:\\7-" + std::to_string(press) + ".bmp"));
    enrolment.timings = {{"start to first event", 161.0}, {"first to last event", 2447.5}};
    enrolment.rates = {{"OnSwipeImage events per second", 1.15}};
    steps.push_back(std::move(enrolment));

    StepResult shapes = MakeStep("capture.image_sizes", "Capture", "images of unusual sizes decode", Verdict::Deviation,
                                 "a 0 x 0 image arrived after the last press; the programs skip it",
                                 {"OnSwipeImage 400 x 100, 40 x 300, 1 x 1, 0 x 0"}, 0.93);
    shapes.images = {Fingerprint("wide strip", 400, 100, 7), Fingerprint("tall strip", 40, 300, 8),
                     Fingerprint("single pixel", 1, 1, 9), CapturedImage{"empty image", "", 0, 0, {}}};
    steps.push_back(std::move(shapes));

    steps.push_back(MakeStep("capture.feature", "Capture", "a feature arrives after one press", Verdict::Failure,
                             "OnFeatureReady 未到达 within 10 s",
                             {"StartGetFeature = 0", "OnSwipeImage x1", "10 s passed"}, 10.02));
    steps.push_back(MakeStep("matching.score", "Matching", "matching score and time", Verdict::Skipped, "",
                             {"skipped by the operator"}, 0));
    return report;
}

} // namespace quorlcheck::sample
