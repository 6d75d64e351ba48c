#pragma once
// The files a reader program may leave in c:\ during a session: only c:\<code>-<n>.bmp, with
// <code> a device code the reader can answer and <n> counting from 0 without gaps, each
// byte for byte the BMP the program makes of one of the scenario's swipe images that fits
// (a text with a positive even length, positive sizes, width × height within the decoded
// block and within the program's BMP buffer). Nothing else appears in c:\.
#include "tests/sessions/ProgramFacts.h"

#include "quorlscript/Scenario.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sessions
{

class ImageFiles
{
public:
    // Takes c:\'s listing as it is now, before the program starts.
    ImageFiles(const quorlscript::Scenario& scenario, const ProgramFacts& program);
    ImageFiles(const ImageFiles&) = delete;
    ImageFiles& operator=(const ImageFiles&) = delete;
    // Removes every file the session added.
    ~ImageFiles();

    // Checks what c:\ holds now; `saveOffThroughout`: the save box was off since the last
    // check, so no file may have been added. Returns what is wrong.
    std::optional<std::string> Check(bool saveOffThroughout);
    size_t Saved() const noexcept { return m_checked.size(); }
    size_t Expected() const noexcept { return m_expected.size(); }

private:
    std::optional<std::string> CheckFile(const std::wstring& name);
    bool IsExpected(const std::string& bytes) const;

    std::set<std::wstring> m_before;     // c:\'s names before the session
    std::set<std::wstring> m_checked;    // files found right so far
    std::set<int> m_numbers;             // their sequence numbers
    std::set<int> m_codes;               // device codes the reader can answer
    std::vector<std::string> m_expected; // the BMP files the well-formed swipes make
};

} // namespace sessions
