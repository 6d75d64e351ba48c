#pragma once
// Turning recording on and off: the recorder's class registration, its settings and the
// "treat as" redirection of QuorlCtrl to it.
#include <windows.h>

#include <string>

namespace recorder
{

// command: "[redact] <folder>", the folder an existing one. Registers the recorder DLL at
// dllPath with QuorlCtrl's threading model, keeps QuorlCtrl's "treat as" entry as it was
// (once: turning on again keeps the first one) and redirects QuorlCtrl to the recorder.
HRESULT TurnRecordingOn(const std::wstring& dllPath, std::wstring_view command) noexcept;
// Removes the redirection, puts back the "treat as" entry that was there before and removes
// the recorder's registration. Nothing to do when recording is off.
HRESULT TurnRecordingOff() noexcept;

// Where recordings go and whether they are redacted, as turned on; an empty folder when
// recording is off (then nothing is written anywhere).
struct RecordingSettings
{
    std::wstring folder;
    bool redact = false;
};
RecordingSettings ReadRecordingSettings();

} // namespace recorder
