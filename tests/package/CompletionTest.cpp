#include "ConfigFile.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <string>

namespace {

// What bash offers with kv3ctl's completion for the command line `words`, the last word being
// the one completed: the candidates sorted, one space apart.
std::string offered(const QStringList& words) {
    QProcess bash;
    bash.start(QStringLiteral("bash"),
               QStringList{QStringLiteral("-c"),
                           QStringLiteral("source \"$1\"; shift; COMP_WORDS=(\"$@\"); "
                                          "COMP_CWORD=$(($# - 1)); _kv3ctl; "
                                          "printf '%s\\n' \"${COMPREPLY[@]}\""),
                           QStringLiteral("bash"), QStringLiteral(KV3_COMPLETION_FILE)} +
                   words);
    if (!bash.waitForFinished(10000))
        return "(bash did not finish)";
    QStringList out = QString::fromUtf8(bash.readAllStandardOutput()).split(QLatin1Char('\n'));
    out.removeAll(QString());
    out.sort();
    return out.join(QLatin1Char(' ')).toStdString();
}

// "write --set" offers every key of the configuration file, and only those, each ready for
// its value; a prefix narrows them.
TEST(Completion, SetOffersTheKeysOfTheConfigurationFile) {
    QStringList keys;
    for (const kv3::Field& field : kv3::kFields)
        keys << QString::fromLatin1(field.key) + QLatin1Char('=');
    keys.sort();
    const QString kv3ctl = QStringLiteral(KV3CTL_EXE);
    EXPECT_EQ(offered({kv3ctl, "write", "--port", "auto", "--set", ""}),
              keys.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(offered({kv3ctl, "write", "--set", "mux0_3"}), "mux0_352k8=");
    EXPECT_EQ(offered({kv3ctl, "identify", "--lang", ""}), "en ru");
}

// After "--set KEY=" the values of the key: the window's texts and their English, quoted for
// the shell, narrowed by a prefix regardless of case; bash may or may not split at "=", and
// the options may stand before the command.
TEST(Completion, SetOffersTheValuesOfAKey) {
    const QString kv3ctl = QStringLiteral(KV3CTL_EXE);
    EXPECT_EQ(offered({kv3ctl, "write", "--set", "i2s_output", "=", ""}),
              "DUAL\\ MONO NOS\\ DAC STEREO");
    EXPECT_EQ(offered({kv3ctl, "write", "--set", "i2s_output", "=", "nos"}), "NOS\\ DAC");
    EXPECT_EQ(offered({kv3ctl, "write", "--set", "display", "=", "stat"}), "Static\\ LED\\ matrix");
    EXPECT_EQ(offered({kv3ctl, "write", "--set", "master_clock=38"}), "master_clock=384Fs");
    // Right after the "=", bash gives the "=" as the word being completed.
    EXPECT_EQ(offered({kv3ctl, "-p", "auto", "write", "--set", "i2s_output", "="}),
              "DUAL\\ MONO NOS\\ DAC STEREO");
    EXPECT_EQ(offered({kv3ctl, "write", "--set", "mux0_44k1", "=", ""}), "false true");
}

} // namespace
