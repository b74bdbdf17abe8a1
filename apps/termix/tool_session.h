// One tool object driven by the host: each IToolTalk call made once, written to the trace.
#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "host/tool_talk.h"
#include "trace_writer.h"

namespace termix::host {

class ToolSession {
public:
    explicit ToolSession(ComPtr<IToolTalk> tool) : m_tool(std::move(tool)) {}
    void setTrace(TraceWriter* trace) { m_trace = trace; }
    IToolTalk* tool() const { return m_tool.get(); }

    // Init's result: true only when the call succeeded and the tool answered True.
    bool init(IUnknown* manager, const QString& toolId, int32_t parentWindow);
    void startup();
    void show();
    void hide();
    void shutdown();
    // values: Left, then optional Top, Width, Height (twips); missing ones are omitted.
    void move(const std::vector<float>& values);
    void setNavEnabled(const QString& name, bool on);
    void setToolbarEnabled(const QString& name, bool on);
    std::optional<bool> navEnabled(const QString& name);
    std::optional<bool> toolbarEnabled(const QString& name);
    // The tool's geometry in twips (Left, Top, Width, Height); nullopt when a read fails.
    std::optional<std::vector<float>> geometry();
    // Drops the tool object (after Shutdown).
    void release() { m_tool.reset(); }

private:
    void trace(const Json& line) const {
        if (m_trace) m_trace->write(line);
    }
    ComPtr<IToolTalk> m_tool;
    TraceWriter* m_trace = nullptr;
};

}  // namespace termix::host
