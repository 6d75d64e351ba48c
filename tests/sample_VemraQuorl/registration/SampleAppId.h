#pragma once
// sample_VemraQuorl's application identifier as the registry must show it, for the
// registration and registry-script tests.
#include <string>

inline const std::wstring kSampleAppId = L"{73DC804D-4EDB-4D21-8496-D5CB6DE853BD}";
