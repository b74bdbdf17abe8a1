// The settings load sequence (collection, folders, temporary wave file, four sections) and the "Form" section.
#include <optional>

#include "base/required.h"
#include "content/mod_termix.h"
#include "controls/services.h"
#include "host/report_codes.h"
#include "host/status_check.h"
#include "settings/conversions.h"
#include "settings/settings_loader.h"
#include "settings/step.h"
#include "util/c_temp_file.h"
#include "window/frm_termix.h"

namespace termix {

using namespace settings;

namespace {

// Loads the tool's configuration: it gets the settings collection and the folders from the
// manager, builds the name of the temporary wave file, then runs the section loaders in a fixed
// order. The folders go into modTermix first because the sections build their file paths from
// them. A section that returns false ends the run, and so does an exception that reaches the top,
// which becomes a report and a false result. In the form section empty values are skipped, and a
// configured picture is used only once its file is known to exist.
std::u16string folderFrom(HRESULT (IToolManager::*get)(IUnknown*, std::u16string*), IToolManager& mgr,
                          IUnknown* tool) {
    std::u16string folder;
    check((mgr.*get)(tool, &folder));
    return folder;
}

}  // namespace

bool SettingsLoader::LoadSettings() {
    // Declared outside the try block so that the handler can release the collection before it
    // reports.
    ComPtr<IStringCollection> settings;
    try {
        bool result = true;
        IToolManager& mgr = required(manager());
        ComPtr<IUnknown> answer;
        check(mgr.GetSettings(self(), answer.put()));
        settings = queryInterface<IStringCollection>(answer.get());
        if (!settings) throw Failure(err::kObjectNotSet);  // "nothing", or no collection

        int32_t count = 0;
        check(settings->Count(&count));
        if (count == 0) {
            settings.reset();
            ReportError(ReportCode::LoadStepFailed, u"Empty Collection");
            ReportError(ReportCode::CannotWork, u"");
            return false;
        }

        modTermixState& mod = modTermix();
        mod.ToolFolder = folderFrom(&IToolManager::GetToolFolder, mgr, self());
        mod.InterfaceFolder = folderFrom(&IToolManager::GetInterfaceFolder, mgr, self());
        mod.AudioFolder = folderFrom(&IToolManager::GetAudioFolder, mgr, self());
        mod.SpeechFolder = folderFrom(&IToolManager::GetSpeechFolder, mgr, self());

        std::u16string tempFolder;
        check(mgr.GetFolder(toolID(), u"Temp", &tempFolder));
        {
            ComPtr<CTempFile> tempFile = CTempFile::create();
            std::u16string unique;
            check(tempFile->CreateTempFileName(&unique));
            mod.TempWaveFile = tempFolder + unique + u".wav";
        }

        struct Section {
            bool (SettingsLoader::*load)(IStringCollection&);
            const char16_t* name;
        };
        // Form has to stay ahead of Toolbar and Navigation: it sets the window picture and the
        // background size that both panels read for their backdrop.
        static constexpr Section kSections[] = {
            {&SettingsLoader::LoadFormSection, u"Form"},
            {&SettingsLoader::LoadToolbarSection, u"Toolbar"},
            {&SettingsLoader::LoadNavigationSection, u"Navigation"},
            {&SettingsLoader::LoadClientSection, u"Client"},
        };
        for (const Section& section : kSections) {
            if (!(this->*section.load)(*settings)) {
                result = false;
                ReportError(ReportCode::LoadStepFailed, section.name);
                break;
            }
        }
        return result;
    } catch (...) {
        settings.reset();
        ReportError(ReportCode::LoadStepFailed, u"");
        return false;
    }
}

void SettingsLoader::ApplyConfiguredFile(std::u16string& current, const std::u16string& path,
                                  const std::function<void()>& onExists) {
    std::optional<bool> exists;
    // The optional tells three outcomes apart. If the test ends before it assigns a result, exists
    // stays empty, both comparisons below are false, and the file is neither used nor reported as
    // missing.
    step(current, [&] { exists = required(services().toolkit).FileExists(path); });
    if (exists == true) onExists();
    else if (exists == false) step(current, [&] { ReportError(ReportCode::FileMissing, current); });
}

bool SettingsLoader::LoadFormSection(IStringCollection& settings) {
    frmTermix& w = required(form());
    w.Load();
    IToolkit& toolkit = required(services().toolkit);
    std::u16string v;

    v = ReadSetting(settings, u"WIDTH");
    if (!v.empty()) {
        // The setting is in pixels and the window takes twips: 800 at 15 twips per pixel gives
        // 12000. The background panel below takes the pixel number itself, rounded to a whole
        // number, so 800.5 becomes 800 there.
        step(v, [&] { w.form().setWidth(toSingle(static_cast<double>(toDecimal(v)) * toolkit.TwipsPerPixelX())); });
        step(v, [&] { required(w.rosBackground).setLeft(0); });
        step(v, [&] { required(w.rosBackground).setWidth(toWhole(v)); });
    }

    v = ReadSetting(settings, u"HEIGHT");
    if (!v.empty()) {
        step(v, [&] { w.form().setHeight(toSingle(static_cast<double>(toDecimal(v)) * toolkit.TwipsPerPixelY())); });
        step(v, [&] { required(w.rosBackground).setTop(0); });
        step(v, [&] { required(w.rosBackground).setHeight(toWhole(v)); });
    }

    v = ReadSetting(settings, u"PICTURE");
    if (!v.empty()) {
        const std::u16string path = modTermix().ToolFolder + v;
        ApplyConfiguredFile(v, path, [&] {
            step(v, [&] { w.form().setPicture(toolkit.LoadPicture(path)); });
            step(v, [&] { required(w.rosBackground).setPictureFile(path); });
        });
    }

    v = ReadSetting(settings, u"BACKCOLOR");
    // This value is a plain number, decimal or with &H or &O, and not the rgb(...) form that
    // ParseColor reads; toLong throws a type mismatch for rgb(...).
    if (!v.empty()) step(v, [&] { w.form().setBackColor(toLong(v)); });

    // Empty keys or a missing picture file do not fail the section. It fails only by an exception,
    // such as the one for a window that is gone, and LoadSettings then reports it without the
    // section name.
    return true;
}

}  // namespace termix
