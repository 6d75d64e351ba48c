#pragma once
#include <windows.h>

#include <string>
#include <vector>

// What the program writes to the debugger's output meanwhile: OutputDebugString raises
// DBG_PRINTEXCEPTION_C with the text, which a vectored handler sees first.
class DebugOutput
{
public:
    DebugOutput() : m_handler(::AddVectoredExceptionHandler(1, &Catch)) { s_lines.clear(); }
    DebugOutput(const DebugOutput&) = delete;
    DebugOutput& operator=(const DebugOutput&) = delete;
    ~DebugOutput() { ::RemoveVectoredExceptionHandler(m_handler); }
    const std::vector<std::string>& Lines() const { return s_lines; }

private:
    static LONG CALLBACK Catch(EXCEPTION_POINTERS* info)
    {
        const EXCEPTION_RECORD& record = *info->ExceptionRecord;
        if (record.ExceptionCode == DBG_PRINTEXCEPTION_C && record.NumberParameters >= 2)
            s_lines.emplace_back(reinterpret_cast<const char*>(record.ExceptionInformation[1]));
        return EXCEPTION_CONTINUE_SEARCH;
    }

    static inline std::vector<std::string> s_lines;
    void* m_handler;
};
