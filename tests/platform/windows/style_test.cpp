// The application's style makes each standard icon once: the file dialogs and message
// boxes shown after the first take the icons already made.
#include "platform/windows/style.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyle>
#include <QToolButton>

#include "support/app_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

class StyleTest : public AppTest {
  protected:
    static QImage Image(QStyle::StandardPixmap icon) {
        return QApplication::style()->standardIcon(icon).pixmap(16).toImage();
    }
};

TEST_F(StyleTest, EachFileDialogTakesTheIconsTheFirstOneMade) {
    const auto newFolderIcon = [] {
        QFileDialog dialog(nullptr, QStringLiteral("Open"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        auto* button = dialog.findChild<QToolButton*>(QStringLiteral("newFolderButton"));
        return button ? button->icon().cacheKey() : 0;
    };
    const qint64 first = newFolderIcon();
    ASSERT_NE(first, 0);
    EXPECT_EQ(newFolderIcon(), first);
    EXPECT_EQ(QApplication::style()->standardIcon(QStyle::SP_FileDialogNewFolder).cacheKey(),
              first);
    for (QStyle::StandardPixmap icon :
         {QStyle::SP_MessageBoxWarning, QStyle::SP_DirIcon, QStyle::SP_FileIcon}) {
        const QIcon made = QApplication::style()->standardIcon(icon);
        EXPECT_FALSE(made.isNull()) << icon;
        EXPECT_EQ(QApplication::style()->standardIcon(icon).cacheKey(), made.cacheKey()) << icon;
    }
}

TEST_F(StyleTest, ArrowsTurnWithTheApplicationsDirection) {
    const QImage back = Image(QStyle::SP_ArrowBack);
    const QImage forward = Image(QStyle::SP_ArrowForward);
    ASSERT_NE(back, forward);
    QGuiApplication::setLayoutDirection(Qt::RightToLeft);
    const QImage backRightToLeft = Image(QStyle::SP_ArrowBack);
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(backRightToLeft, forward);
    EXPECT_EQ(Image(QStyle::SP_ArrowBack), back);
}

// The style is made once for the run, on the application's own style, and the menu bar's
// on that same one.
TEST_F(StyleTest, TheMenuBarsStyleIsMadeOnTheApplicationsOwn) {
    auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    ASSERT_EQ(qobject_cast<QProxyStyle*>(style->baseStyle()), nullptr);
    ASSERT_FALSE(BaseStyleName().isEmpty());
    EXPECT_EQ(style->baseStyle()->name(), BaseStyleName());
    auto* bar = qobject_cast<QProxyStyle*>(main().menuBar()->style());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->baseStyle()->name(), BaseStyleName());
}

// A style the user chose at start (QT_STYLE_OVERRIDE, or -style on the command line) is the
// one the application's style is made on. ctest runs this program once with each; the
// application takes -style off the arguments, so that run names it in ORVALEN_TEST_STYLE.
TEST_F(StyleTest, TheStyleTheUserChoseIsKept) {
    QString chosen = qEnvironmentVariable("ORVALEN_TEST_STYLE");
    if (chosen.isEmpty()) chosen = qEnvironmentVariable("QT_STYLE_OVERRIDE");
    if (chosen.isEmpty()) GTEST_SKIP() << "no style chosen";
    ASSERT_NE(qobject_cast<QProxyStyle*>(QApplication::style()), nullptr);
    EXPECT_EQ(BaseStyleName().toLower(), chosen.toLower());
}

}  // namespace
