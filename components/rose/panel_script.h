// The panel script language: button lines parsed into specifications, errors named by file and line.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace termix::qt {

struct ButtonSpec {
    QString name;
    QString picture;  // relative to the panel's script folder
    int left = 0;
    int top = 0;
    bool enabled = true;
    QString toolTip;
    int line = 0;  // the script line that defined it; 0 for a definition
};

struct ScriptResult {
    std::vector<ButtonSpec> buttons;
    QStringList errors;  // "FILE:LINE: what is wrong"
};

// Parses a whole script; fileName only names the file in the errors.
ScriptResult parsePanelScript(const QString& text, const QString& fileName);
// Parses a button definition "109,picture,left,top"; nullopt with a reason when it is not one.
std::optional<ButtonSpec> parseButtonDefinition(const QString& name, const QString& definition, QString* why);
// True when a picture name stays inside its folder (relative, no "..").
bool isContainedPath(const QString& relative);

}  // namespace termix::qt
