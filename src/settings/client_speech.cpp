// The "Client" section: the speech panel, the recogniser and the feedback sounds.
#include "base/required.h"
#include "content/mod_termix.h"
#include "settings/client_section.h"
#include "settings/conversions.h"

namespace termix::settings {

// Carries settings values into the speech panel, the speech recogniser and the shared modTermix
// state. Each value passes through m_value: a key is read into it, then a step converts it and
// hands it to its target, so that step has to run before the next read replaces the value. Most
// empty keys leave the target as it was, but most recogniser values fall back to fixed numbers.
// The controls are checked for presence inside the steps, not once at the start of a method.
void ClientSectionLoader::SpeechPanel() {
    ISrVisInterface* panel = m_window.Sr_VisInterface.get();
    const auto sr = [&]() -> ISrVisInterface& { return required(panel); };
    step(m_value, [&] { sr().ZOrder(0); });
    place(panel, u"srinterface");
    apply(u"srinterface.visible", [&] { sr().setVisible(toSwitch(m_value)); });
    apply(u"srinterface.micswitchTT", [&] { sr().setMicSwitchTT(m_value); });
    apply(u"srinterface.playbackTT", [&] { sr().setPlaybackTT(m_value); });
    apply(u"srinterface.srswitchbutTT", [&] { sr().setSrSwitchButTT(m_value); });
    apply(u"srinterface.showtooltip", [&] { sr().setShowToolTip(toSwitch(m_value)); });
    apply(u"srinterface.tooltiptime", [&] { sr().setToolTipTime(toWhole(m_value)); });
    apply(u"srinterface.tooltipfontsize", [&] { sr().setToolTipFontSize(toWhole(m_value)); });
    apply(u"srinterface.tooltipfontbold", [&] { sr().setToolTipFontBold(toSwitch(m_value)); });
    // An unreadable colour still reaches the panel, as 0 (black), because ParseColor returns 0
    // where the other conversions throw. For example, rgb(255,128,0) gives 255 + 256 * 128 =
    // 33023.
    apply(u"srinterface.tooltipforecolor", [&] { sr().setToolTipForeColor(ParseColor(m_value)); });
    apply(u"srinterface.tooltipshadowcolor", [&] { sr().setToolTipShadowColor(ParseColor(m_value)); });
    apply(u"srinterface.tooltipbackcolor", [&] { sr().setToolTipBackColor(ParseColor(m_value)); });
    apply(u"srinterface.srfeedbackfontname", [&] { sr().setSrFeedbackFontName(m_value); });
    apply(u"srinterface.srfeedbackfontsize", [&] { sr().setSrFeedbackFontSize(toWhole(m_value)); });
    apply(u"srinterface.srfeedbackfontbold", [&] { sr().setSrFeedbackFontBold(toSwitch(m_value)); });
    apply(u"srinterface.srfeedbackforecolor", [&] { sr().setSrFeedbackForeColor(ParseColor(m_value)); });
    // The panel shows the window's hot pointer, whether or not one was loaded.
    step(m_value, [&] { sr().setMouseIcon(m_window.form().MouseIcon()); });
    step(m_value, [&] { sr().setMousePointer(vbCustom); });
}

void ClientSectionLoader::Recogniser() {
    modTermixState& mod = modTermix();
    apply(u"srlang", [&] { mod.SrLanguage = m_value; });
    apply(u"srmode", [&] { mod.SrMode = toSwitch(m_value); });
    // The result of read is not tested, so an empty value is stored as well: without this key
    // PhraseListFile is cleared, while SrLanguage and SrMode above keep what they held.
    read(u"srvocabfile");
    step(m_value, [&] { mod.PhraseListFile = m_value; });

    IKestoRecoX* recogniser = m_window.SR.get();
    const auto sr = [&]() -> IKestoRecoX& { return required(recogniser); };
    // The fallback covers an empty key only. A text such as abc makes toLong throw before the
    // setter is called, and the 2 is not set in its place.
    applyOr(u"sr.rejectionthreshold", [&] { sr().setRejectionThreshold(toLong(m_value)); },
            [&] { sr().setRejectionThreshold(2); });
    applyOr(u"sr.absolutetimeout", [&] { sr().setAbsoluteTimeout(toDecimal(m_value)); },
            [&] { sr().setAbsoluteTimeout(30); });
    applyOr(u"sr.relativetimeout", [&] { sr().setRelativeTimeout(toDecimal(m_value)); },
            [&] { sr().setRelativeTimeout(20); });
    applyOr(u"sr.utterancetimeout", [&] { sr().setUtteranceTimeout(toDecimal(m_value)); },
            [&] { sr().setUtteranceTimeout(2); });
    applyOr(u"sr.partialphrasetimeout", [&] { sr().setPartialPhraseTimeout(toDecimal(m_value)); },
            [&] { sr().setPartialPhraseTimeout(0.5f); });
    applyOr(u"sr.outputfilelevel", [&] { sr().setOutputFileLevel(toDecimal(m_value)); },
            [&] { sr().setOutputFileLevel(-15); });
    apply(u"sr.firerecogupdate", [&] { sr().setFireRecogUpdate(toSwitch(m_value)); });
}

void ClientSectionLoader::FeedbackSounds() {
    modTermixState& mod = modTermix();
    // The name is stored as configured, with no folder put in front and no test that the file
    // exists.
    apply(u"rightwav", [&] { mod.RightWav = m_value; });
    apply(u"wrongwav", [&] { mod.WrongWav = m_value; });
}

}  // namespace termix::settings
