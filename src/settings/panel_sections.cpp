// The "Toolbar" and "Navigation" sections: the two small button panels and the host-tool IDs.
#include <utility>

#include "base/narrow.h"
#include "base/required.h"
#include "content/mod_termix.h"
#include "controls/services.h"
#include "host/report_codes.h"
#include "settings/conversions.h"
#include "settings/settings_loader.h"
#include "settings/step.h"
#include "window/frm_termix.h"

namespace termix {

using namespace settings;

// Sets up the toolbar and navigation panels through one shared routine driven by a key prefix, and
// enables the toolbar buttons whose host tools are configured. Placement comes first, then the
// backdrop, which depends on it, then the script. The form section has to run before this, since
// the backdrop uses the window's picture and the size of the background panel. Only an empty
// script key gives a false result; a named script file that does not exist is reported and the
// section still succeeds.
bool SettingsLoader::LoadPanelSection(IStringCollection& settings, IRose* panel, const std::u16string& prefix,
                               const std::u16string& missingText) {
    frmTermix& w = required(form());
    const modTermixState& mod = modTermix();
    std::u16string v;

    step(v, [&] { required(panel).ZOrder(0); });
    // The folder is passed without its closing character, while the script path further down needs
    // that character as its separator. An empty InterfaceFolder makes withoutLastChar throw.
    step(v, [&] { required(panel).setScriptFolder(withoutLastChar(mod.InterfaceFolder)); });

    using Setter = void (IControl::*)(float);
    static constexpr std::pair<const char16_t*, Setter> kPlacement[] = {
        {u".left", &IControl::setLeft},
        {u".top", &IControl::setTop},
        {u".width", &IControl::setWidth},
        {u".height", &IControl::setHeight},
    };
    for (const auto& [ending, set] : kPlacement) {
        v = ReadSetting(settings, prefix + ending);
        // The init-capture set = set makes an ordinary copy, because C++17 does not let a lambda
        // capture a structured binding directly.
        if (!v.empty()) step(v, [&, set = set] { (required(panel).*set)(toWhole(v)); });
    }

    step(v, [&] { required(panel).setShowToolTip(true); });
    step(v, [&] {
        IRose& background = required(w.rosBackground);
        IRose& p = required(panel);
        // Sizes and positions are read back from the controls, not from the settings, so a panel
        // with an empty key uses the position it already has. This step must therefore follow the
        // placement loop.
        const int16_t width = roundToInt16(background.Width());
        const int16_t height = roundToInt16(background.Height());
        const int16_t left = roundToInt16(p.Left());
        const int16_t top = roundToInt16(p.Top());
        p.SetBackdrop(w.form().picture(), width, height, left, top, 1);
    });

    v = ReadSetting(settings, prefix);
    if (v.empty()) {
        step(v, [&] { ReportError(ReportCode::FileMissing, missingText); });
        return false;
    }
    const std::u16string path = mod.InterfaceFolder + v;
    ApplyConfiguredFile(v, path, [&] { step(v, [&] { required(panel).LoadScript(path); }); });
    return true;
}

bool SettingsLoader::LoadToolbarSection(IStringCollection& settings) {
    // The IDs are cleared before anything can fail, so a repeated load keeps no ID from the
    // previous one.
    HelpToolID.clear();
    CultureTipToolID.clear();
    LearningStrategyToolID.clear();
    frmTermix& w = required(form());
    w.Load();
    IRose* panel = w.rosToolbar.get();
    if (!LoadPanelSection(settings, panel, u"toolbar", u"Toolbar script file")) return false;

    // In each pair the first text is the settings key and the second the button name given to the
    // panel. Pair i fills fields[i], so both arrays must keep the same order and match the loop's
    // count of 3.
    const std::pair<const char16_t*, const char16_t*> kTools[] = {
        {u"help", u"Help"}, {u"culturetip", u"Culture Tips"}, {u"learningstrategy", u"Learning Strategies"}};
    std::u16string* const fields[] = {&HelpToolID, &CultureTipToolID, &LearningStrategyToolID};
    std::u16string v;
    for (std::size_t i = 0; i < 3; ++i) {
        v = ReadSetting(settings, kTools[i].first);
        if (v.empty()) continue;
        // The ID is kept even when the panel refuses the state change.
        const std::u16string id = v;
        step(v, [&] { required(panel).SetButtonState(kTools[i].second, ButtonState::Enabled, true); });
        *fields[i] = id;
    }
    return true;
}

bool SettingsLoader::LoadNavigationSection(IStringCollection& settings) {
    frmTermix& w = required(form());
    w.Load();
    // The prefix nav gives the placement keys nav.left to nav.height, and nav alone is the key of
    // the script file.
    return LoadPanelSection(settings, w.rosNav.get(), u"nav", u"Nav script file");
}

}  // namespace termix
