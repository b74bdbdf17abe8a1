// Tests of the manager's operations as the trace records them, and of the trace's JSON form.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "host_manager.h"
#include "platform/qt_string.h"
#include "trace_json.h"

using namespace termix;
using namespace termix::host;

namespace {

// Drives a HostManager through its operations and checks two results of the calls: the JSON lines
// that a TraceWriter puts in a file, and the strings this listener appends to one list. Flattening
// the callbacks to text lets their order and arguments be compared in a single step. The later
// tests need neither manager nor file. They build control, host and manager calls by hand and
// compare, or search, the text that jsonLine makes of them.
struct RecordingListener : ManagerListener {
    QStringList events;
    void report(int code, const QString& text) override { events << QStringLiteral("report %1 %2").arg(code).arg(text); }
    void warning(const QString& text) override { events << QStringLiteral("warning ") + text; }
    void launchTool(const QString& name, int action, const std::optional<QString>& arg) override {
        events << QStringLiteral("launch %1 %2 %3").arg(name).arg(action).arg(arg ? *arg : QStringLiteral("<omitted>"));
    }
    void navigate(const QString& name) override { events << QStringLiteral("navigate ") + name; }
    void toolbarCommand(const QString& name) override { events << QStringLiteral("toolbar ") + name; }
    void toolClosed() override { events << QStringLiteral("closed"); }
};

// A file that cannot be opened reads as empty, so the caller's comparison fails on an empty list.
// Skipping empty parts keeps the newline after the last record from counting as an extra line.
QStringList traceLines(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(HostManagerTest, EveryOperationIsTracedWithItsArguments) {
    QTemporaryDir dir;
    TempRoot temp;
    RecordingListener listener;
    LessonFolder lesson(dir.path());
    auto manager = HostManager::create(lesson, temp, QStringLiteral("termix"), listener);
    const QString tracePath = dir.path() + QStringLiteral("/trace.jsonl");
    {
        // The block limits the life of the writer: it is destroyed before traceLines opens the
        // same file for reading further down.
        TraceWriter trace(tracePath);
        manager->setTrace(&trace);
        // LaunchTool takes its arguments by non-const reference, so they have to be named
        // variables, and action is assigned anew between the calls.
        std::u16string name = u"Help";
        int32_t action = 1;
        Variant arg(u"help01");
        manager->LaunchTool(name, action, arg);
        // An omitted argument is not an empty one. Omitted leaves the "arg" key out of the trace
        // and reaches the listener as an empty optional, while u"" is traced as "arg":"" and
        // reaches it as an empty string.
        Variant omitted = Variant::omitted();
        action = 0;
        manager->LaunchTool(name, action, omitted);
        Variant empty(u"");
        action = 2;
        manager->LaunchTool(name, action, empty);
        manager->ReportError(nullptr, 5, u"back.bmp");
        manager->Navigate(nullptr, u"Next");
        manager->ToolbarCommand(nullptr, u"Glossary");
        std::u16string folder;
        manager->GetToolFolder(nullptr, &folder);
        EXPECT_EQ(qt::toQString(folder), dir.path() + QStringLiteral("/tool/"));
        manager->GetFolder(u"termix", u"Temp", &folder);
        // The pointer starts as a non-null dummy so that the check below proves GetSettings wrote
        // null. It must not be dereferenced or released.
        IUnknown* settings = reinterpret_cast<IUnknown*>(1);
        manager->GetSettings(nullptr, &settings);
        EXPECT_EQ(settings, nullptr);  // no settings.txt: nothing
        manager->ToolClosed(nullptr);
        // The manager outlives the writer, so the pointer is taken back before the block ends.
        manager->setTrace(nullptr);
    }
    const QStringList expected = {
        R"({"mgr":"LaunchTool","name":"Help","action":1,"arg":"help01"})",
        R"({"mgr":"LaunchTool","name":"Help","action":0})",
        R"({"mgr":"LaunchTool","name":"Help","action":2,"arg":""})",
        R"({"mgr":"ReportError","code":5,"text":"back.bmp"})",
        R"({"mgr":"Navigate","name":"Next"})",
        R"({"mgr":"ToolbarCommand","name":"Glossary"})",
        R"({"mgr":"GetToolFolder"})",
        R"({"mgr":"GetFolder","tool":"termix","folder":"Temp"})",
        R"({"mgr":"GetSettings"})",
        R"({"mgr":"ToolClosed"})",
    };
    EXPECT_EQ(traceLines(tracePath), expected);
    // Just the first five events are compared by position. The third ends in a blank because its
    // argument is the empty string.
    EXPECT_EQ(listener.events.mid(0, 5), (QStringList{"launch Help 1 help01", "launch Help 0 <omitted>", "launch Help 2 ",
                                                      "report 5 back.bmp", "navigate Next"}));
    // Asking for settings that are not there leaves a normal GetSettings line in the trace and
    // tells the listener through a warning. The check does not depend on where the warning falls
    // among the events.
    EXPECT_TRUE(listener.events.contains(QStringLiteral("warning settings.txt is missing or unreadable")));
}

using recording::Call;

// One recorded call and the exact JSON line expected for it. The call's initialisers are its kind,
// the object, the member, the arguments and last the result or property value.
struct CallCase {
    Call call;
    const char* json;
};

class ControlCallJson : public ::testing::TestWithParam<CallCase> {};

TEST_P(ControlCallJson, FormatsOneLine) {
    EXPECT_EQ(jsonLine(controlCall(GetParam().call)), GetParam().json);
}

// The kind picks the keys. Call writes "args", and "result" when there is one; Set and Get write
// "value", which is null when the value is empty; Event joins object and member as
// "RivetList.LinkClick"; Lib leaves the object name out. A double without a fraction prints as a
// whole number, so 30.0 gives 30 and 0.5 stays 0.5. An empty argument becomes null and keeps its
// place in the list.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ControlCallJson,
    ::testing::Values(
        CallCase{{Call::Kind::Call, "RivetList", "AddLink", {int64_t(0), int64_t(3), int64_t(1), int64_t(1)}, {}},
                 R"({"ctl":"RivetList","call":"AddLink","args":[0,3,1,1]})"},
        CallCase{{Call::Kind::Call, "SR", "ConnectEngine", {std::u16string(u"en-US")}, true},
                 R"({"ctl":"SR","call":"ConnectEngine","args":["en-US"],"result":true})"},
        CallCase{{Call::Kind::Set, "SR", "AbsoluteTimeout", {}, 30.0}, R"({"ctl":"SR","set":"AbsoluteTimeout","value":30})"},
        CallCase{{Call::Kind::Set, "SR", "PartialPhraseTimeout", {}, 0.5},
                 R"({"ctl":"SR","set":"PartialPhraseTimeout","value":0.5})"},
        CallCase{{Call::Kind::Get, "SR", "EngineStatus", {}, int64_t(4096)}, R"({"ctl":"SR","get":"EngineStatus","value":4096})"},
        CallCase{{Call::Kind::Set, "RivetList", "BackPicture", {}, {}}, R"({"ctl":"RivetList","set":"BackPicture","value":null})"},
        CallCase{{Call::Kind::Event, "RivetList", "LinkClick", {int64_t(3), int64_t(0), int64_t(5), int64_t(11), int64_t(1)}, {}},
                 R"({"event":"RivetList.LinkClick","args":[3,0,5,11,1]})"},
        CallCase{{Call::Kind::Lib, "print", "PrintDocString", {{}, std::u16string(u"Grüß dich ✱1")}, {}},
                 R"({"lib":"PrintDocString","args":[null,"Grüß dich ✱1"]})"}));

// A status is written for the failing call and left out for S_OK. It appears as a signed 32-bit
// number: E_FAIL is 0x80004005, which reads as -2147467259. The optional name goes between the
// operation and its result.
TEST(HostCallJson, ResultAndFailingStatus) {
    EXPECT_EQ(jsonLine(hostCall("Init", S_OK, Json(true))), R"({"host":"Init","result":true})");
    EXPECT_EQ(jsonLine(hostCall("Startup", S_OK)), R"({"host":"Startup"})");
    EXPECT_EQ(jsonLine(hostCall("NavEnabled", S_OK, Json(false), QStringLiteral("Next"))),
              R"({"host":"NavEnabled","name":"Next","result":false})");
    EXPECT_EQ(jsonLine(hostCall("Show", E_FAIL)), R"({"host":"Show","status":-2147467259})");
    EXPECT_EQ(jsonLine(waitTimeout()), R"({"script":"wait","timeout":true})");
}

TEST(HostCallJson, LoneSurrogateBecomesAReplacementCharacter) {
    const QString broken = QString(QChar(0xD800)) + QStringLiteral("x");
    Json j = mgrCall("ReportError");
    j["text"] = jsonText(broken);
    const std::string line = jsonLine(j);
    EXPECT_NE(line.find("x\"}"), std::string::npos) << line;
    EXPECT_EQ(line.find("\\ud800"), std::string::npos) << line;
}

}  // namespace
