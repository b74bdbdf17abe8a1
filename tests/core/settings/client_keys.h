// Every key of the "Client" section with a valid value, in the order the section reads them.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace termix {

// Supplies a key and a raw text value for each setting the section tests store before they call
// LoadClientSection. One of those tests compares the control calls that follow, the other the
// values kept in the tool and in modTermix, so a value changed here may have to change in their
// expectations too. Each call builds a new vector, which a caller may alter freely, and inline
// allows the header in several source files.
inline std::vector<std::pair<std::u16string, std::u16string>> allClientKeys() {
    // The values are text as a settings file would hold it, and the section converts them. Colours
    // are packed with red in the lowest byte: rgb(255,0,0) becomes 255 and rgb(0,0,255) becomes
    // 255 * 65536 = 16711680. The quotes around 'Title' are removed. Switches are spelled in
    // several ways on purpose: "true" and "1" turn one on, "false", "False" and "0" turn it off.
    // Neighbouring numbers mostly differ, so swapped keys show: left 10 and top -4 reach
    // DefineButton as "10,-4". Picture names are bare and are looked up in /lesson/tool.
    return {
        {u"label(0).caption", u"'Title'"}, {u"label(0).left", u"5"}, {u"label(0).top", u"6"},
        {u"label(0).fontname", u"Courier"}, {u"label(0).fontsize", u"10"}, {u"label(0).fontbold", u"true"},
        {u"label(0).fontitalic", u"1"}, {u"label(0).forecolor", u"rgb(0,0,255)"},
        {u"hotcursor", u"hot.cur"},
        {u"rivetlist.left", u"70"}, {u"rivetlist.leftmargin", u"30"}, {u"rivetlist.top", u"9"},
        {u"rivetlist.topmargin", u"40"}, {u"rivetlist.width", u"200"}, {u"rivetlist.height", u"100"},
        {u"rivetlist.hasvscrollbar", u"true"}, {u"rivetlist.CTsymbol", u"*"}, {u"rivetlist.fontname", u"Arial"},
        {u"rivetlist.fontsize", u"14"}, {u"rivetlist.fontbold", u"false"}, {u"rivetlist.texthilite", u"rgb(255,0,0)"},
        {u"rivetsent.left", u"80"}, {u"rivetsent.top", u"120"}, {u"rivetsent.width", u"210"},
        {u"rivetsent.height", u"60"}, {u"rivetsent.hasvscrollbar", u"false"}, {u"rivetsent.fontname", u"Georgia"},
        {u"rivetsent.fontsize", u"12"}, {u"rivetSentSearchChar1", u"["}, {u"rivetSentSearchChar2", u"]"},
        {u"rivetSentReplaceChar1", u"<"}, {u"rivetSentReplaceChar2", u">"}, {u"rivetSentSeparatorChar", u"|"},
        {u"rivetsentseparatorfont", u"Symbol"}, {u"rivetsentseparatorfontsize", u"9"},
        {u"pictrans.left", u"60"}, {u"pictrans.top", u"190"}, {u"pictrans.width", u"180"},
        {u"pictrans.height", u"50"}, {u"pictrans.picture", u"trans.bmp"}, {u"pictrans.visible", u"false"},
        {u"lbltransheading.left", u"1"}, {u"lbltransheading.top", u"2"}, {u"lbltransheading.width", u"3"},
        {u"lbltransheading.height", u"4"}, {u"lbltransheading.fontname", u"Tahoma"},
        {u"lbltransheading.fontsize", u"11"}, {u"lbltransheading.fontbold", u"true"},
        {u"lbltransheading.caption", u"Translation"}, {u"lbltransheading.visible", u"true"},
        {u"lbltrans.left", u"5"}, {u"lbltrans.top", u"6"}, {u"lbltrans.width", u"7"}, {u"lbltrans.height", u"8"},
        {u"lbltrans.visible", u"true"},
        {u"srinterface.left", u"280"}, {u"srinterface.top", u"200"}, {u"srinterface.width", u"72"},
        {u"srinterface.height", u"20"}, {u"srinterface.visible", u"true"}, {u"srinterface.micswitchTT", u"Mic"},
        {u"srinterface.playbackTT", u"Play"}, {u"srinterface.srswitchbutTT", u"Rec"},
        {u"srinterface.showtooltip", u"true"}, {u"srinterface.tooltiptime", u"3"},
        {u"srinterface.tooltipfontsize", u"10"}, {u"srinterface.tooltipfontbold", u"true"},
        {u"srinterface.tooltipforecolor", u"rgb(1,0,0)"}, {u"srinterface.tooltipshadowcolor", u"rgb(2,0,0)"},
        {u"srinterface.tooltipbackcolor", u"rgb(3,0,0)"}, {u"srinterface.srfeedbackfontname", u"Verdana"},
        {u"srinterface.srfeedbackfontsize", u"9"}, {u"srinterface.srfeedbackfontbold", u"false"},
        {u"srinterface.srfeedbackforecolor", u"rgb(4,0,0)"},
        {u"srlang", u"en-US"}, {u"srmode", u"true"}, {u"srvocabfile", u"phrases.txt"},
        {u"sr.rejectionthreshold", u"3"}, {u"sr.absolutetimeout", u"31"}, {u"sr.relativetimeout", u"21"},
        {u"sr.utterancetimeout", u"2.5"}, {u"sr.partialphrasetimeout", u"0.75"}, {u"sr.outputfilelevel", u"-10"},
        {u"sr.firerecogupdate", u"true"},
        {u"rightwav", u"right.wav"}, {u"wrongwav", u"wrong.wav"},
        {u"ToolTipFontSize", u"10"}, {u"ToolTipForecolor", u"rgb(5,0,0)"}, {u"ToolTipShadowcolor", u"rgb(6,0,0)"},
        {u"tooltipbackcolor", u"rgb(7,0,0)"}, {u"tooltiptime", u"4"}, {u"showtooltip", u"true"},
        {u"btnplaylist1.left", u"10"}, {u"btnplaylist1.top", u"-4"}, {u"btnplaylist1.picture", u"play.bmp"},
        {u"btnplaylist1.tooltip", u"Play once"}, {u"btnPlayList1.enabled", u"false"},
        {u"btnplaylist2.left", u"20"}, {u"btnplaylist2.top", u"1"}, {u"btnplaylist2.picture", u"play2.bmp"},
        {u"btnplaylist2.tooltip", u"Play twice"}, {u"btnPlayList2.enabled", u"true"},
        {u"btnplaylist3.left", u"30"}, {u"btnplaylist3.top", u"2"}, {u"btnplaylist3.picture", u"play3.bmp"},
        {u"btnplaylist3.tooltip", u"Play thrice"}, {u"btnPlayList3.enabled", u"0"},
        {u"btnstoplist.left", u"40"}, {u"btnstoplist.top", u"3"}, {u"btnstoplist.picture", u"stop.bmp"},
        {u"btnstoplist.tooltip", u"Stop"}, {u"btnStopList.enabled", u"1"},
        {u"btntranson.left", u"50"}, {u"btntranson.top", u"4"}, {u"btntranson.picture", u"on.bmp"},
        {u"btnTransOn.tooltip", u"Show"}, {u"btnTransOn.enabled", u"true"},
        {u"btntransoff.left", u"60"}, {u"btntransoff.top", u"5"}, {u"btntransoff.picture", u"off.bmp"},
        {u"btntransoff.tooltip", u"Hide"}, {u"btnTransOff.enabled", u"False"},
        {u"btnprint.left", u"70"}, {u"btnprint.top", u"6"}, {u"btnprint.picture", u"print.bmp"},
        {u"btnPrint.tooltip", u"Print"}, {u"btnPrint.enabled", u"true"},
    };
}

}  // namespace termix
