// The swipe images and the threads every event came on, judged over all events the worker saw.
#include <algorithm>

#include "classlib/Handle.h"
#include "classlib/ModulePath.h"
#include "component/QuorlDispIds.h"
#include "imaging/FlipRows.h"
#include "imaging/GrayBmp.h"
#include "imaging/HexImage.h"
#include "imaging/ImageFileName.h"
#include "imaging/ProgramBuffers.h"
#include "quorlcheck/EventShape.h"
#include "quorlcheck/ComponentUnderCheck.h"
#include "quorlcheck/StepFunctions.h"

// The image buffer, of the sample program's size: the checker shows and saves as the sample does.
DEFINE_BMP_IMAGE_BUFFER(kSamplePixelArea);

namespace quorlcheck
{
namespace
{

// A digit as the programs' decoder reads it (capitals only).
bool IsHexDigit(wchar_t c)
{
    return HexDigitValue(static_cast<char32_t>(c)) >= 0;
}

// Why a swipe's image breaks the contract (failure), or what the programs do with it that
// is not showing and saving it (deviation); `sampleShows`: the sample shows and saves it.
struct ImageJudgement
{
    std::string failure;
    std::string deviation;
    bool sampleShows = false;
};

// An image of the contract's shape, judged against each program's image buffer (the
// sample's is the larger: what TestVemraQuorl's holds, the sample's holds too).
static_assert(kSamplePixelArea >= kTestProgramPixelArea);
ImageJudgement JudgeBuffers(const SwipeArgs& swipe)
{
    if (GrayImageFitsPixelArea(swipe.width, swipe.height, kTestProgramPixelArea))
        return {{}, {}, true};
    const unsigned long long area = static_cast<unsigned long long>(GrayBmpStride(swipe.width)) * swipe.height;
    if (GrayImageFitsPixelArea(swipe.width, swipe.height, kSamplePixelArea))
        return {{},
                Printf("%d x %d needs %llu bytes of pixel area, more than TestVemraQuorl's image buffer (%zu): "
                       "TestVemraQuorl neither shows nor saves it and logs the swipe; the sample shows and saves it",
                       swipe.width, swipe.height, area, kTestProgramPixelArea),
                true};
    return {{},
            Printf("%d x %d needs %llu bytes of pixel area, more than the sample's image buffer (%zu) and "
                   "TestVemraQuorl's (%zu): neither program shows or saves it, both log the swipe",
                   swipe.width, swipe.height, area, kSamplePixelArea, kTestProgramPixelArea),
            false};
}

// What the programs make of an image text that breaks the contract: they decode it into a
// block of min(length, text) bytes (readerdialog/SwipePixels.h) and show and save the image
// only when the block holds width x height pixels and their buffer its padded rows; what
// they then show is what the text's pairs decode to, not the image that was meant.
std::string WhatTheProgramsShow(const SwipeArgs& swipe)
{
    const std::size_t block = std::min(static_cast<std::size_t>(swipe.length), swipe.image->size());
    const bool held = swipe.width > 0 && swipe.height > 0 &&
                      block / static_cast<std::size_t>(swipe.height) >= static_cast<std::size_t>(swipe.width);
    if (!held || !GrayImageFitsPixelArea(swipe.width, swipe.height, kSamplePixelArea))
        return "neither program shows or saves it, both log the swipe";
    if (!GrayImageFitsPixelArea(swipe.width, swipe.height, kTestProgramPixelArea))
        return "the sample shows and saves what it decodes of it, TestVemraQuorl neither";
    return "both programs show and save what they decode of it";
}

ImageJudgement Judge(const SwipeArgs& swipe)
{
    if (!swipe.image)
        return {{}, "a null image: the programs log the swipe without a preview"};
    if (swipe.length <= 0 || swipe.length % 2 != 0)
        return {{},
                Printf("image length %ld (not positive and even): the programs log the swipe without a preview",
                       swipe.length)};
    const std::wstring& text = *swipe.image;
    if (static_cast<std::size_t>(swipe.length) != text.size())
        return {Printf("length %ld, but the image text holds %zu characters: %s", swipe.length, text.size(),
                       WhatTheProgramsShow(swipe).c_str()),
                {}};
    const auto bad = std::find_if_not(text.begin(), text.end(), IsHexDigit);
    if (bad != text.end())
        return {Printf("the image text holds a character that is no hex digit 0-9 or A-F (U+%04X at %td), which "
                       "ends its pair: %s",
                       static_cast<unsigned>(*bad), bad - text.begin(), WhatTheProgramsShow(swipe).c_str()),
                {}};
    if (swipe.width <= 0 || swipe.height <= 0)
        return {Printf("image size %d x %d: %s", swipe.width, swipe.height, WhatTheProgramsShow(swipe).c_str()), {}};
    if (static_cast<long long>(swipe.width) * swipe.height * 2 != swipe.length)
        return {Printf("%d x %d pixels need %lld characters, the length says %ld: %s", swipe.width, swipe.height,
                       static_cast<long long>(swipe.width) * swipe.height * 2, swipe.length,
                       WhatTheProgramsShow(swipe).c_str()),
                {}};
    return JudgeBuffers(swipe);
}

// Where images go: the folder made when missing; empty when none is to be saved.
std::wstring ImageFolder(const Options& options, StepScope& scope)
{
    const std::wstring folder = options.ImageFolder();
    if (folder.empty())
        return {};
    const std::wstring full = FullPathName(folder);
    if (full.size() <= 3)
    {
        scope.Evidence("no images saved: " + Utf8(folder) + " is no folder images may go to");
        return {};
    }
    if (!options.html.empty())
        ::CreateDirectoryW(options.html.c_str(), nullptr);
    ::CreateDirectoryW(full.c_str(), nullptr);
    return full;
}

// Saves the image as the sample saves it (rows bottom up, the plain gray BMP), named as the
// programs name it; the file's path, or empty when it could not be written.
std::wstring SaveImage(const std::wstring& folder, short deviceCode, std::vector<std::uint8_t> pixels, int width,
                       int height)
{
    std::wstring name = NextImageFileName(deviceCode); // "c:\<code>-<n>.bmp"
    name = name.substr(name.find_last_of(L'\\') + 1);
    if (!FlipRows(pixels.data(), static_cast<std::size_t>(width), static_cast<std::size_t>(height)) ||
        !BuildGrayBmp(pixels.data(), pixels.size(), width, height))
        return {};
    const std::wstring path = folder + L"\\" + name;
    const UniqueFileHandle file(
        ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return {};
    DWORD written = 0;
    const DWORD size = GrayBmpFileSize();
    const bool ok = ::WriteFile(file.get(), g_bmpImage, size, &written, nullptr) && written == size;
    return ok ? path : std::wstring();
}

} // namespace

void CheckSwipeImages(ComponentUnderCheck& component, StepScope& scope)
{
    const std::wstring folder = ImageFolder(component.Options(), scope);
    int seen = 0;
    for (const RawEvent& event : component.History())
    {
        if (event.id != DISPID_ONSWIPEIMAGE || !ShapeProblem(event).empty())
            continue;
        const SwipeArgs swipe = SwipeOf(event);
        if (swipe.step == -1)
            continue;
        ++seen;
        const std::string label = Printf("%s step %d, quality %d", event.during.c_str(), swipe.step, swipe.quality);
        const ImageJudgement judged = Judge(swipe);
        if (!judged.failure.empty())
        {
            scope.Evidence(label + ": " + judged.failure);
            scope.Fail(judged.failure);
            continue;
        }
        if (!judged.deviation.empty())
        {
            scope.Evidence(label + ": " + judged.deviation);
            scope.Deviate(judged.deviation);
        }
        if (!judged.sampleShows)
            continue;
        CapturedImage image;
        image.label = label;
        image.width = swipe.width;
        image.height = swipe.height;
        image.gray.assign(static_cast<std::size_t>(swipe.width) * swipe.height, 0);
        HexToBytes(swipe.image->data(), swipe.image->size(), image.gray.size(), image.gray.data());
        if (!folder.empty())
        {
            const std::wstring saved =
                SaveImage(folder, component.deviceCode.value_or(0), image.gray, image.width, image.height);
            image.savedFile = Utf8(saved);
            if (saved.empty())
                scope.Deviate("an image could not be written to " + Utf8(folder));
        }
        scope.Evidence(label + Printf(": %d x %d", swipe.width, swipe.height) +
                       (image.savedFile.empty() ? std::string() : ", saved as " + image.savedFile));
        scope.Image(image);
    }
    if (seen == 0)
        scope.Skip(component.Missing("no swipe event", "enrolment.template or capture.feature"));
}

void CheckEventThreads(ComponentUnderCheck& component, StepScope& scope)
{
    const auto& events = component.History();
    if (events.empty())
    {
        scope.Skip(component.Missing("no event", "enrolment.template or capture.feature"));
        return;
    }
    // Each way an event can arrive wrongly: how many did, the first of them, and what it means
    // for the programs. Every such event is in the evidence.
    struct Wrong
    {
        const char* how;
        const char* meaning;
        int count = 0;
        std::string first;
    };
    Wrong wrongs[] = {
        {"on another thread than the one that connected",
         "the programs' dialogs are touched from a thread that does not own them",
         0,
         {}},
        {"inside a call into the component", "the programs' handlers run before the call returns", 0, {}},
        {"outside the message loop", "the programs expect events only while their thread dispatches messages", 0, {}},
    };
    int good = 0;
    for (const RawEvent& event : events)
    {
        const std::string name = EventName(event.id) + " (" + event.during + ")";
        Wrong* wrong = event.thread != component.ConnectingThread() ? &wrongs[0]
                       : event.insideCall                           ? &wrongs[1]
                       : !event.fromMessageLoop                     ? &wrongs[2]
                                                                    : nullptr;
        if (!wrong)
        {
            ++good;
            continue;
        }
        const std::string seen = Printf("%s on thread %lu", name.c_str(), static_cast<unsigned long>(event.thread));
        scope.Evidence(seen + ": " + wrong->how);
        if (wrong->count++ == 0)
            wrong->first = seen;
    }
    for (const Wrong& wrong : wrongs)
        if (wrong.count > 0)
            scope.Fail(Printf("%d of %zu events arrived %s (the first: %s; the connecting thread is %lu): %s",
                              wrong.count, events.size(), wrong.how, wrong.first.c_str(),
                              static_cast<unsigned long>(component.ConnectingThread()), wrong.meaning));
    scope.Evidence(Printf("%zu events, %d on the connecting thread through its message loop", events.size(), good));
}

} // namespace quorlcheck
