// One run of the "Client" section: its working values and the steps of each group of controls.
#pragma once

#include <string>
#include <string_view>

#include "platform/font.h"
#include "settings/step.h"
#include "settings/settings_loader.h"
#include "window/frm_termix.h"
#include "util/c_picture_clip.h"

namespace termix::settings {

class ClientSectionLoader {
public:
    ClientSectionLoader(SettingsLoader& tool, IStringCollection& settings);

    void Labels();
    void HotCursor();
    void ItemList();
    void SentencePane();
    void TranslationPanel();
    void SpeechPanel();
    void Recogniser();
    void FeedbackSounds();
    void BackgroundToolTips();
    void BackgroundButtons();
    void Finish();

private:
    // Reads a key into the current value; true when it is not empty.
    bool read(std::u16string_view key);
    // Reads a key and, when not empty, runs apply as one step.
    template <typename F>
    void apply(std::u16string_view key, F&& apply) {
        if (read(key)) step(m_value, apply);
    }
    // Reads a key; runs apply as one step when not empty, otherwise whenEmpty as one step.
    template <typename F, typename G>
    void applyOr(std::u16string_view key, F&& apply, G&& whenEmpty) {
        if (read(key)) step(m_value, apply);
        else step(m_value, whenEmpty);
    }
    // Left, top, width and height of a control from prefix.left ... prefix.height, one at a time.
    void place(IControl* control, std::u16string_view prefix);
    // The font object of the item list, created when first used.
    IFont& font();
    // The piece of the window picture under a text control, as its background.
    void clipBackground(IRivetText* text);
    struct ButtonKeys {
        const char16_t* name;
        const char16_t* left;
        const char16_t* top;
        const char16_t* picture;
        const char16_t* toolTip;
        const char16_t* enabled;
    };
    void defineButton(const ButtonKeys& keys);

    SettingsLoader& m_tool;
    IStringCollection& m_settings;
    frmTermix& m_window;
    std::u16string m_value;  // the current value
    int16_t m_left = 0;      // button numbers, carried from one button to the next
    int16_t m_top = 0;
    Font m_font;
    ComPtr<CPictureClip> m_clipper;
};

}  // namespace termix::settings
