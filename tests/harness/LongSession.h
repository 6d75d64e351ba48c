#pragma once
// A long session of swipes for a reader program: an enrolment of a few swipes, then a
// capture of many, each fired as soon as the program has handled the one before.
#include "tests/harness/ReaderRun.h"

#include <windows.h>

#include <cstddef>
#include <functional>
#include <string>

namespace harness {

// The session both programs' long-session tests run, and how much the program may grow
// from the end of the enrolment to the end of the capture.
constexpr int kLongSessionEnrolmentSwipes = 100;
constexpr int kLongSessionCaptureSwipes = 1900;
constexpr long long kLongSessionAllowedGrowth = 20LL * 1024 * 1024;

// Scenario lines: `enrolment` enrolment swipes and `capture` capture swipes of
// width × height images of one gray each, no delays.
std::string LongSessionSwipes(int enrolment, int capture, int width = 256, int height = 360);

// Clicks the button that starts an enrolment or a capture and waits until the reader has
// fired `readyEvent` (OnTemplateReady, OnFeatureReady), which it does only once the program
// has handled the last swipe. While it waits, `watch` (when given) is told how many swipe
// images the reader has fired so far, each time it looks.
void RunSwipes(ReaderRun& run, int button, const std::string& readyEvent, DWORD timeoutMs,
               const std::function<void(std::ptrdiff_t fired)>& watch = {});

// How many swipe images the reader has fired so far.
std::ptrdiff_t SwipesFired(const ReaderRun& run);

// Prints the program's working set after the enrolment and after the capture of a long
// session, and returns its growth from one to the other in bytes (negative: it shrank).
long long ReportGrowth(const char* program, std::size_t afterEnrolment, std::size_t afterCapture);

} // namespace harness
