// The tool object as the settings procedures see it: the procedures, the host-tool IDs they set,
// and the few parts of the tool they reach (manager, window, lesson content values). The tool
// object provides the parts; settings never needs the whole tool.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "content/lesson_content.h"
#include "controls/rose.h"
#include "host/collection.h"
#include "host/tool_manager.h"


namespace termix {

class frmTermix;

class SettingsLoader {
public:
    bool LoadSettings();
    bool LoadFormSection(IStringCollection& settings);
    bool LoadToolbarSection(IStringCollection& settings);
    bool LoadNavigationSection(IStringCollection& settings);
    bool LoadClientSection(IStringCollection& settings);
    std::u16string ReadSetting(IStringCollection& settings, const std::u16string& key);
    void AddPanelLabel(IStringCollection& settings, int16_t n, const std::u16string& caption);
    // Runs onExists when the file at path exists; otherwise reports code 5 with the current value
    // (the name as configured). The existence test is a step of its own.
    void ApplyConfiguredFile(std::u16string& current, const std::u16string& path,
                             const std::function<void()>& onExists);
    // The placement, backdrop and script of a small panel (toolbar or navigation); False when the
    // script key is empty.
    bool LoadPanelSection(IStringCollection& settings, IRose* panel, const std::u16string& prefix,
                          const std::u16string& missingText);

    // ReportError(this, code, text) on the manager; a failing status throws.
    virtual void ReportError(int32_t code, const std::u16string& text) = 0;
    // This object as the sender of manager operations.
    virtual IUnknown* self() = 0;
    // The manager given to Init, or null before it; the tool's own ID.
    virtual IToolManager* manager() = 0;
    virtual const std::u16string& toolID() const = 0;
    // The tool's window, or null once it is gone (the loaders then fail with 91).
    virtual frmTermix* form() = 0;
    // The lesson content values that the "Client" section sets.
    virtual LessonContent& content() = 0;

    std::u16string HelpToolID;
    std::u16string CultureTipToolID;
    std::u16string LearningStrategyToolID;

protected:
    virtual ~SettingsLoader() = default;
};

}  // namespace termix
