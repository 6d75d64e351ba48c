#pragma once
// The worker's side of what the front keeps (Findings.h): each event it takes and each
// finding of a step goes to the front as a line; a new worker takes over what the workers
// before it found.
#include <string>
#include <vector>

#include "quorlcheck/EventSink.h"
#include "quorlcheck/Findings.h"

namespace quorlcheck
{

class ComponentUnderCheck;

// An event as the worker took it, for the front.
wire::Message EventMessage(const RawEvent& event, DWORD connectingThread);

// The component's findings that later steps use, one Kept line each.
std::vector<wire::Message> KeptMessages(const ComponentUnderCheck& component);

// Whether the component lacks a finding.
bool Misses(const ComponentUnderCheck& component, wire::Finding finding);

// Reads the handover file the front wrote; nothing when it cannot be read or is malformed.
std::optional<wire::Findings> ReadHandover(const std::wstring& path);

// Gives the component what earlier workers found: the calls' times, the events (those that came
// on a connecting thread now count as on this worker's, which connects on the same thread),
// the template, the feature, the reader's code and the codes.
void TakeOver(ComponentUnderCheck& component, const wire::Findings& findings);

} // namespace quorlcheck
