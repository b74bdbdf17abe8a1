// One tool object driven by the host.
#include "tool_session.h"

#include "platform/qt_string.h"

namespace termix::host {

// Passes host requests to one tool object and records the outcome of each action as a trace line.
// The tool is called first, and the resulting JSON object then goes to trace(), which drops it
// when no writer is set. geometry() only reads and leaves no line. Every method uses m_tool
// unchecked, so none may be called after release().
bool ToolSession::init(IUnknown* manager, const QString& toolId, int32_t parentWindow) {
    std::u16string id = qt::fromQString(toolId);
    VARIANT_BOOL result = VARIANT_FALSE;
    const HRESULT hr = m_tool->Init(manager, id, parentWindow, &result);
    trace(hostCall("Init", hr, Json(result != VARIANT_FALSE)));
    return succeeded(hr) && result != VARIANT_FALSE;
}

void ToolSession::startup() { trace(hostCall("Startup", m_tool->Startup())); }
void ToolSession::show() { trace(hostCall("Show", m_tool->Show())); }
void ToolSession::hide() { trace(hostCall("Hide", m_tool->Hide())); }
void ToolSession::shutdown() { trace(hostCall("Shutdown", m_tool->Shutdown())); }

void ToolSession::move(const std::vector<float>& values) {
    // Left is a required argument, so an empty list sends 0; the other three go as omitted
    // Variants. With {10, 20} the tool gets Left 10 and Top 20, and no Width or Height.
    float left = values.empty() ? 0.0f : values[0];
    auto optional = [&](std::size_t i) { return i < values.size() ? Variant(double(values[i])) : Variant::omitted(); };
    Variant top = optional(1), width = optional(2), height = optional(3);
    const HRESULT hr = m_tool->Move(left, top, width, height);
    // S_OK keeps hostCall from adding the status yet, because keys print in the order they are
    // added and the status must follow the args.
    Json line = hostCall("Move", S_OK);
    Json args = Json::array();
    // Traces the values as given: an empty list shows as [], not as the 0 sent for Left.
    for (float v : values) args.push_back(jsonValue(recording::Value(double(v))));
    line["args"] = args;
    if (failed(hr)) line["status"] = hr;
    trace(line);
}

namespace {
Json enableWrite(const char* member, const QString& name, bool on, HRESULT hr) {
    Json line = hostCall(member, S_OK, std::nullopt, name);
    line["value"] = on;
    if (failed(hr)) line["status"] = hr;
    return line;
}
}  // namespace

void ToolSession::setNavEnabled(const QString& name, bool on) {
    std::u16string n = qt::fromQString(name);
    trace(enableWrite("NavEnabled", name, on, m_tool->put_NavEnabled(n, toVariantBool(on))));
}

void ToolSession::setToolbarEnabled(const QString& name, bool on) {
    std::u16string n = qt::fromQString(name);
    trace(enableWrite("ToolbarEnabled", name, on, m_tool->put_ToolbarEnabled(n, toVariantBool(on))));
}

// A failed read gives nullopt, which callers must keep apart from a disabled button's false.
std::optional<bool> ToolSession::navEnabled(const QString& name) {
    std::u16string n = qt::fromQString(name);
    VARIANT_BOOL result = VARIANT_FALSE;
    const HRESULT hr = m_tool->get_NavEnabled(n, &result);
    trace(hostCall("NavEnabled", hr, Json(result != VARIANT_FALSE), name));
    return succeeded(hr) ? std::optional<bool>(result != VARIANT_FALSE) : std::nullopt;
}

std::optional<bool> ToolSession::toolbarEnabled(const QString& name) {
    std::u16string n = qt::fromQString(name);
    VARIANT_BOOL result = VARIANT_FALSE;
    const HRESULT hr = m_tool->get_ToolbarEnabled(n, &result);
    trace(hostCall("ToolbarEnabled", hr, Json(result != VARIANT_FALSE), name));
    return succeeded(hr) ? std::optional<bool>(result != VARIANT_FALSE) : std::nullopt;
}

std::optional<std::vector<float>> ToolSession::geometry() {
    std::vector<float> g(4, 0.0f);
    // The first failed read ends the chain, and the values already read are discarded.
    if (failed(m_tool->get_Left(&g[0])) || failed(m_tool->get_Top(&g[1])) || failed(m_tool->get_Width(&g[2])) ||
        failed(m_tool->get_Height(&g[3])))
        return std::nullopt;
    return g;
}

}  // namespace termix::host
