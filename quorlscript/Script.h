#pragma once
// Script lines of a recording in the scenario language, and the journal lines of its
// calls and events.
#include "quorlscript/Scenario.h"
#include "quorlscript/ScenarioLexer.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorlscript
{

// The journal form of a call from its method and inputs.
std::string JournalCallLine(std::string_view method, const std::vector<CallInput>& inputs);
// A journal string argument: quoted with \\ \" \r \n escaped, or null.
std::string JournalQuote(const OptText& text);

// One script line in the scenario language, without its line end; parsing it gives the entry back.
std::string ScriptLine(const ScriptEntry& entry);
// A string token of the scenario language that reads back as exactly this UTF-8 text.
std::string ScenarioQuote(std::string_view utf8);

// Parses a `call` / `call_in_event` line or an `event` line (tokens[0] is the directive).
Parsed<ScriptCall> ParseScriptCall(const std::vector<Token>& tokens, bool inEvent);
Parsed<ScriptEvent> ParseScriptEvent(const std::vector<Token>& tokens);

// The line that says which version of the language a recording is written in.
std::string VersionLine();

} // namespace quorlscript
