// The small dialogs driven as a user would: arrows, buttons, the remembered choice.

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "book/demonstration.h"
#include "game/settings.h"
#include "game/typed_input.h"
#include "ui/demo_dialog.h"
#include "ui/dialog_result.h"
#include "ui/engine_settings_dialog.h"
#include "ui/input_dialog.h"
#include "ui/new_game_dialog.h"
#include "window_test_support.h"

namespace quorlan {
namespace {

// Builds the dialogs on the stack without running them modally, clicks their children by object
// name and checks what reaches the widgets, the global settings and the settings store. A path
// such as "1069/up" first finds 1069 and then looks for up inside it, so an arrow is taken from
// the intended pair. The dialogs write to globals that outlive them, so the settings are reset
// before each test, and a test that needs another starting value assigns it before it constructs
// the dialog.
void click(QWidget* dialog, const char* path) {
    const QStringList parts = QString::fromLatin1(path).split('/');
    QWidget* w = dialog;
    for (const QString& name : parts) w = w->findChild<QWidget*>(name);
    // A failed check returns from this helper, so the click below never gets a null widget.
    QVERIFY2(w, path);
    QTest::mouseClick(w, Qt::LeftButton);
}

int stored(const char* key) {
    QSettings store("quorlix2.2", "quorlix2.2");
    // The fallback -1 stands for "never written", which lets a test prove that Cancel stored
    // nothing.
    return store.value(QStringLiteral("section/") + key, -1).toInt();
}

}  // namespace

class DialogsTest : public QObject {
    Q_OBJECT
    QTemporaryDir settings_dir;
    // Path of the redirected settings file, kept so that init() can delete it between tests.
    QString settings_file;

  private slots:
    void initTestCase() { settings_file = testing::use_temporary_settings(settings_dir); }
    // Qt Test calls this before each test function. Both steps are needed: deleting the file
    // clears what an earlier OK stored, and the reset clears what it left in memory.
    void init() {
        QFile::remove(settings_file);
        reset_settings();
    }

    void engine_settings_arrows_walk_the_ladder() {
        EngineSettingsDialog dialog(nullptr);
        auto* seconds = dialog.findChild<QLineEdit*>("1072");
        QCOMPARE(seconds->text(), QStringLiteral("10秒"));
        QStringList seen;
        // The steps are 2, 5, 10, 20 and 60 seconds. The third up and the last down are one click
        // too many and show that the ladder stops at its ends instead of wrapping round.
        for (const char* arrow : {"up", "up", "up", "down", "down", "down", "down", "down"}) {
            click(&dialog, QByteArray("1069/").append(arrow).constData());
            seen << seconds->text();
        }
        QCOMPARE(seen, (QStringList{"20秒", "60秒", "60秒", "20秒", "10秒", "5秒", "2秒", "2秒"}));
    }

    void engine_settings_ok_takes_and_stores_everything() {
        settings.log2fflag = 0;
        EngineSettingsDialog dialog(nullptr);
        click(&dialog, "1069/up");
        dialog.findChild<QCheckBox*>("1001")->setChecked(false);
        dialog.findChild<QCheckBox*>("1002")->setChecked(true);
        click(&dialog, "1");
        // The result can be read without exec(), because the button's click sets it directly.
        QCOMPARE(dialog.result(), kDialogOk);
        QCOMPARE(_5.maxSec.load(), 20);
        QCOMPARE(settings.mmShow.load(), 0);
        QCOMPARE(settings.log2fflag.load(), 1);
        QCOMPARE(stored("maxSec"), 20);
        QCOMPARE(stored("mmShow"), 0);
        QCOMPARE(stored("log2fflag"), 1);
    }

    void engine_settings_defaults_then_cancel_change_nothing() {
        // These values are the opposite of the defaults, so the defaults button has to change each
        // widget checked below. Assigning them here does not write the store.
        _5.maxSec = 60;
        settings.mmShow = 0;
        settings.log2fflag = 1;
        EngineSettingsDialog dialog(nullptr);
        QVERIFY(!dialog.findChild<QCheckBox*>("1001")->isChecked());
        QVERIFY(dialog.findChild<QCheckBox*>("1002")->isChecked());
        // The dialog is never shown, so isVisible() would be false for any child; isVisibleTo()
        // tells whether this box itself is hidden.
        QVERIFY(!dialog.findChild<QCheckBox*>("1003")->isVisibleTo(&dialog));
        click(&dialog, "1074");
        QCOMPARE(dialog.findChild<QLineEdit*>("1072")->text(), QStringLiteral("10秒"));
        QVERIFY(dialog.findChild<QCheckBox*>("1001")->isChecked());
        QVERIFY(!dialog.findChild<QCheckBox*>("1002")->isChecked());
        click(&dialog, "2");
        QCOMPARE(dialog.result(), kDialogCancel);
        QCOMPARE(_5.maxSec.load(), 60);
        QCOMPARE(settings.mmShow.load(), 0);
        QCOMPARE(settings.log2fflag.load(), 1);
        QCOMPARE(stored("maxSec"), -1);
    }

    void engine_settings_start_from_time_max() {
        // 20000 is not on the arrows' ladder. The dialog must show it as it is and OK must store
        // it unchanged, not move it to the nearest step.
        _5.maxSec = 20000;
        EngineSettingsDialog dialog(nullptr);
        QCOMPARE(dialog.findChild<QLineEdit*>("1072")->text(), QStringLiteral("20000秒"));
        click(&dialog, "1");
        QCOMPARE(stored("maxSec"), 20000);
    }

    void demo_delay_changes_at_once_even_on_cancel() {
        demo_delay = 80;
        DemoDialog dialog(nullptr);
        auto* delay = dialog.findChild<QLineEdit*>("1082");
        QCOMPARE(delay->text(), QStringLiteral("80毫秒"));
        click(&dialog, "1080/up");
        QCOMPARE(delay->text(), QStringLiteral("90毫秒"));
        click(&dialog, "1080/up");
        // One click more than needed: 80, 90, 100, and then it stays at 100, the upper end.
        click(&dialog, "1080/up");
        QCOMPARE(delay->text(), QStringLiteral("100毫秒"));
        click(&dialog, "2");
        QCOMPARE(dialog.result(), kDialogCancel);
        // The arrows' value outlives Cancel, unlike the engine settings, and the next dialog
        // starts from it.
        QCOMPARE(demo_delay.load(), 100);
        DemoDialog again(nullptr);
        QCOMPARE(again.findChild<QLineEdit*>("1082")->text(), QStringLiteral("100毫秒"));
        click(&again, "1");
        QCOMPARE(again.result(), kDialogOk);
    }

    void new_game_remembers_the_last_choice() {
        // 1 preselects button 1004 and 0 preselects 1005.
        computerFirstChoice = 1;
        {
            NewGameDialog dialog(nullptr);
            QVERIFY(dialog.findChild<QRadioButton*>("1004")->isChecked());
            // Checking one radio button clears the other, so no separate uncheck is needed.
            dialog.findChild<QRadioButton*>("1005")->setChecked(true);
            click(&dialog, "1");
            QCOMPARE(dialog.result(), kDialogOk);
        }
        QCOMPARE(computerFirstChoice, 0);
        {
            NewGameDialog dialog(nullptr);
            QVERIFY(dialog.findChild<QRadioButton*>("1005")->isChecked());
            dialog.findChild<QRadioButton*>("1004")->setChecked(true);
            click(&dialog, "2");  // a cancelled choice is not kept
            QCOMPARE(dialog.result(), kDialogCancel);
        }
        QCOMPARE(computerFirstChoice, 0);
    }

    void input_dialog_opens_with_the_default_every_time() {
        // Emptied first, so the text found after OK can only have come from this dialog.
        inputText.clear();
        {
            InputDialog dialog(nullptr);
            auto* edit = dialog.findChild<QPlainTextEdit*>("1084");
            QCOMPARE(edit->toPlainText(), QString::fromUtf8(kDefaultInputText));
            edit->setPlainText("debug on");
            click(&dialog, "1");
            QCOMPARE(dialog.result(), kDialogOk);
        }
        QCOMPARE(inputText, std::string("debug on"));
        InputDialog dialog(nullptr);
        // The box shows the default again although inputText now holds "debug on": the last input
        // is kept for its reader, not offered for editing.
        QCOMPARE(dialog.findChild<QPlainTextEdit*>("1084")->toPlainText(),
                 QString::fromUtf8(kDefaultInputText));
        dialog.findChild<QPlainTextEdit*>("1084")->setPlainText("time max");
        click(&dialog, "2");
        QCOMPARE(dialog.result(), kDialogCancel);
        QCOMPARE(inputText, std::string("debug on"));
    }
};

}  // namespace quorlan

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(quorlan::DialogsTest)
#include "dialogs_test.moc"
