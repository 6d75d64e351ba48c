// Script lines made from the method table: every method the programs call is written with
// the keys users' recordings have, and reads back as itself; a scenario's `result` line
// takes exactly the methods that answer a result code.
#include "component/QuorlMethods.h"
#include "quorlscript/Scenario.h"
#include "quorlscript/Script.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

using namespace quorlscript;

namespace
{

// Each called method's line with every value it can carry, as recordings write it.
const std::map<std::string, std::string, std::less<>> kFullLines = {
    {"OpenDevice", "call OpenDevice status=0x80004005 result=-7"},
    {"CloseDevice", "call CloseDevice status=0x80004005 result=-7"},
    {"StartGetFeature", "call StartGetFeature status=0x80004005 result=-7"},
    {"StopGetFeature", "call StopGetFeature status=0x80004005 result=-7"},
    {"StartGetTemplate", "call StartGetTemplate status=0x80004005 result=-7"},
    {"StopGetTemplate", "call StopGetTemplate status=0x80004005 result=-7"},
    {"GetSerialNumber", "call GetSerialNumber status=0x80004005 text=\"out\""},
    {"GetDeviceCode", "call GetDeviceCode status=0x80004005 value=-7"},
    {"GetPid", "call GetPid status=0x80004005 value=-7"},
    {"GetVid", "call GetVid status=0x80004005 value=-7"},
    {"QueryDeviceValue1", "call QueryDeviceValue1 status=0x80004005 value=-7"},
    {"QueryDeviceValue2", "call QueryDeviceValue2 status=0x80004005 value=-7"},
    {"AutoSelectDevice", "call AutoSelectDevice status=0x80004005 result=-7"},
    {"EnumDevices", "call EnumDevices status=0x80004005 codes=4,-2 count=-7"},
    {"SelectDevice", "call SelectDevice code=11 status=0x80004005"},
    {"GetSensorCount", "call GetSensorCount status=0x80004005 value=-7"},
    {"SetSensorIndex", "call SetSensorIndex index=11 status=0x80004005"},
    {"GetDeviceName", "call GetDeviceName code=11 status=0x80004005 text=\"out\""},
    {"InitDevice", "call InitDevice status=0x80004005 result=-7"},
    {"UninitDevice", "call UninitDevice status=0x80004005 result=-7"},
    {"GetDeviceId", "call GetDeviceId status=0x80004005 text=\"out\""},
    {"MatchTemplate", "call MatchTemplate template=\"in12\" feature=\"in13\" status=0x80004005 score=-7"},
    {"OpenDeviceEx", "call OpenDeviceEx mode=11 status=0x80004005"},
    {"CloseDeviceEx", "call CloseDeviceEx status=0x80004005"},
};

// A call of the method with a value for each of its parameters, as the recorder makes it.
ScriptCall FullCall(const quorl::CtrlMethod& method)
{
    ScriptCall call;
    call.method = std::string(method.name);
    call.status = static_cast<int32_t>(0x80004005);
    for (const quorl::CtrlParam& param : method)
    {
        const bool text = param.type == quorl::ParamType::Text;
        switch (param.direction)
        {
        case quorl::Direction::In:
            call.inputs.push_back(text ? CallInput(OptText("in1" + std::to_string(call.inputs.size() + 2)))
                                       : CallInput(int32_t{11}));
            break;
        case quorl::Direction::InOut:
            call.codes = {4, -2};
            break;
        case quorl::Direction::Out:
            if (text)
                call.text = OptText("out");
            else
                call.value = -7;
            break;
        }
    }
    return call;
}

} // namespace

// Every method's line with all it can carry: a reserved method's has its status alone.
TEST(MethodLine, EveryMethodIsWrittenWithItsKeysAndReadsBack)
{
    size_t called = 0;
    for (const quorl::CtrlMethod& method : quorl::kCtrlMethods)
    {
        SCOPED_TRACE(std::string(method.name));
        std::string expected = "call " + std::string(method.name) + " status=0x80004005";
        if (!method.reserved)
        {
            ++called;
            const auto written = kFullLines.find(method.name);
            ASSERT_NE(written, kFullLines.end()) << "no line written down for this method";
            expected = written->second;
        }
        const ScriptCall call = FullCall(method);
        EXPECT_EQ(ScriptLine(call), expected);

        std::vector<ScenarioError> errors;
        const Scenario parsed = ParseScenario(expected + "\n", errors);
        for (const ScenarioError& e : errors)
            ADD_FAILURE() << "line " << e.line << ": " << e.message;
        ASSERT_EQ(parsed.script.size(), 1u);
        const auto& back = std::get<ScriptCall>(parsed.script[0]);
        EXPECT_EQ(back.method, call.method);
        EXPECT_EQ(back.inputs, call.inputs);
        EXPECT_EQ(back.status, call.status);
        EXPECT_EQ(back.value, call.value);
        EXPECT_EQ(back.text, call.text);
        EXPECT_EQ(back.codes, call.codes);
    }
    EXPECT_EQ(called, kFullLines.size());
}

TEST(MethodLine, AResultLineTakesTheMethodsThatAnswerAResultCode)
{
    const std::set<std::string_view> coded = {
        "OpenDevice",      "CloseDevice",      "StartGetFeature", "StopGetFeature", "StartGetTemplate",
        "StopGetTemplate", "AutoSelectDevice", "InitDevice",      "UninitDevice",   "OpenDeviceEx"};
    for (const quorl::CtrlMethod& method : quorl::kCtrlMethods)
    {
        SCOPED_TRACE(std::string(method.name));
        std::vector<ScenarioError> errors;
        const Scenario parsed = ParseScenario("result " + std::string(method.name) + " -9\n", errors);
        if (coded.count(method.name))
        {
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(parsed.Result(quorl::IdOf(method)), -9);
        }
        else
        {
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].message, "unknown method " + std::string(method.name));
        }
        // No other method's result changes.
        for (const quorl::CtrlMethod& other : quorl::kCtrlMethods)
        {
            if (&other != &method)
            {
                EXPECT_EQ(parsed.Result(quorl::IdOf(other)), DefaultScenario().Result(quorl::IdOf(other)))
                    << other.name;
            }
        }
    }
}
