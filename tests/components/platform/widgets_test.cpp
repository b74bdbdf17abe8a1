// The form, picture box and label as drawn: colours and pictures checked on grabbed pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QPixmap>

#include "platform/form_window.h"
#include "platform/picture_box.h"
#include "platform/qt_bridge.h"

namespace termix::qt {
namespace {

// Draws forms, labels and picture boxes into images with grab() and checks the pixels. Each test
// builds a FormWindow first and, where it needs controls, parents them on form.widget(), so
// expected positions are in the form's coordinates. Flat fills are compared at single pixels; text
// has blended edges, so countNear counts pixels whose red, green and blue each differ by less than
// 40 from the wanted colour. Its area includes the right and bottom edges and has to lie inside
// the image.
int countNear(const QImage& image, QColor colour, QRect area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 40 && std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40)
                ++n;
        }
    return n;
}

TEST(Form, DrawsItsBackColourAndPictureFromTheTopLeft) {
    FormWindow form(u"frmTermix", 120, 80);
    form.setBackColor(0x0000FF);  // red, in the low byte
    QImage picture(40, 30, QImage::Format_RGB32);
    // qRgb takes red first, so this is blue, while the form's 0x0000FF is red: the two byte orders
    // are opposite.
    picture.fill(qRgb(0, 0, 255));
    form.setPicture(pictureOf(picture));
    const QImage shot = form.widget()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(0, 0, 255));
    // The 40 by 30 picture covers x 0 to 39 and y 0 to 29, so this is its last pixel; (41, 31)
    // lies past it and shows the back colour, which also proves the picture is not stretched.
    EXPECT_EQ(shot.pixelColor(39, 29), QColor(0, 0, 255));
    EXPECT_EQ(shot.pixelColor(41, 31), QColor(255, 0, 0));
    EXPECT_EQ(form.BackColor(), 0x0000FF);
}

TEST(Form, EnabledAndVisibleReachTheWidget) {
    FormWindow form(u"frmTermix", 50, 50);
    form.setEnabled(false);
    EXPECT_FALSE(form.widget()->isEnabled());
    EXPECT_FALSE(form.Enabled());
    form.setVisible(true);
    EXPECT_TRUE(form.widget()->isVisible());
    form.setVisible(false);
    EXPECT_FALSE(form.Visible());
}

TEST(Form, TheFocusComesBackWhenTheWindowIsEnabledAgain) {
    FormWindow form(u"frmTermix", 200, 100);
    auto* field = new QLineEdit(form.widget());
    new QLineEdit(form.widget());  // somewhere else the focus could go
    form.setVisible(true);
    form.widget()->activateWindow();
    // A widget has the focus only while its window is active, so the focus checks below mean
    // nothing before this succeeds.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.widget()));
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    form.setEnabled(false);  // as while an item plays
    EXPECT_FALSE(field->hasFocus());
    form.setEnabled(true);
    EXPECT_TRUE(field->hasFocus());
    // The keys go to whichever widget holds the focus, not to field by name, so the text check
    // proves that typing really lands there.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ok"));
    EXPECT_EQ(field->text(), QStringLiteral("ok"));
}

TEST(Label, DrawsItsCaptionInItsColourInsideThePictureBox) {
    FormWindow form(u"frmTermix", 300, 200);
    auto box = createPictureBox(form.widget(), u"picTrans", {10, 10, 200, 100, 7});
    auto label = createLabel(*box, u"lblTrans", {5, 5, 180, 60, 3});
    label->setFontName(u"DejaVu Sans");
    label->setFontSize(16);
    label->setFontBold(true);
    // The cast is unchecked: createLabel has to return a LabelControl. The QLabel is needed to set
    // the text colour through its palette.
    QLabel* widget = static_cast<LabelControl*>(label.get())->label();
    EXPECT_EQ(widget->parentWidget(), widgetOfHandle(box->hWnd()));
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, QColor(200, 0, 0));
    widget->setPalette(p);
    label->setCaption(u"Hello – Привет");
    EXPECT_EQ(label->Caption(), u"Hello – Привет");
    EXPECT_TRUE(widget->font().bold());
    form.setVisible(true);
    const QImage shot = form.widget()->grab().toImage();
    // The label at (5, 5) in a box at (10, 10) starts at (15, 15) on the form.
    EXPECT_GT(countNear(shot, QColor(200, 0, 0), QRect(15, 15, 180, 60)), 30);
    label->setVisible(false);
    const QImage hidden = form.widget()->grab().toImage();
    EXPECT_EQ(countNear(hidden, QColor(200, 0, 0), QRect(15, 15, 180, 60)), 0);
}

TEST(PictureBox, DrawsItsPicture) {
    FormWindow form(u"frmTermix", 100, 100);
    auto box = createPictureBox(form.widget(), u"picTrans", {10, 10, 50, 50, 7});
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(qRgb(0, 200, 0));
    box->setPicture(pictureOf(picture));
    form.setVisible(true);
    const QImage shot = form.widget()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(10, 10), QColor(0, 200, 0));
    EXPECT_EQ(shot.pixelColor(29, 29), QColor(0, 200, 0));
    // (35, 35) is still inside the box, which ends at 59, but beyond the picture, which ends at
    // 29.
    EXPECT_NE(shot.pixelColor(35, 35), QColor(0, 200, 0));
}

}  // namespace
}  // namespace termix::qt
