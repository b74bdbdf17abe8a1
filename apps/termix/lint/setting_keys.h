// Every key of settings.txt the tool reads: how its value is read, its default, whether it is required.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace termix::host {

enum class ValueKind {
    Text,          // used as written
    Whole,         // signed 16-bit number, rounded
    Long,          // signed 32-bit number, rounded
    Decimal,       // floating-point number
    Switch,        // true/false or a number
    Colour,        // rgb(red,green,blue)
    WindowColour,  // a number &H00BBGGRR (BACKCOLOR only)
    WindowSize,    // pixels: a number for the window, a whole number for the background panel
    Symbol,        // exactly one character
    PanelFont,     // one of the background panel's font names
    Caption,       // text between two quote characters
    Picture,       // a picture file in tool/
    Cursor,        // a cursor file in tool/
    Sound,         // a sound file in audio/
    PanelScript,   // a panel script in interface/
    PhraseList,    // a phrase list in speech/
    ToolId,        // a host tool ID: the page host/ID.html
    PanelTipSize,  // handed to the background panel as text; read there as a number
};

struct SettingKey {
    QString name;      // in the letter case the docs use; matched without regard to case
    ValueKind kind;
    QString fallback;  // what an absent key means
    bool required = false;
};

// The fixed keys, in the order the tool reads them.
const std::vector<SettingKey>& settingKeys();
// The keys of one text label, with N in place of the number.
const std::vector<SettingKey>& labelKeys();
// The description of a key (a fixed key or label(N).…), nullopt for a key the tool never reads.
std::optional<SettingKey> findSettingKey(const QString& key);
// The label number of a label(N).… key, nullopt for other keys.
std::optional<int> labelNumber(const QString& key);
// The names a misspelt key may have meant.
QStringList knownKeyNames();
// How a kind is written, for messages and the docs ("a whole number", "rgb(red,green,blue)").
QString kindSyntax(ValueKind kind);

}  // namespace termix::host
