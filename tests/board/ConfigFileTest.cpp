#include "ConfigFile.h"
#include "HandWrittenRecords.h"
#include "Language.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include <algorithm>

using namespace kv3;

namespace {

ConfigRecord nosRecord() {
    ConfigRecord r = kFactoryDefaults;
    r[offset::i2sOutput] = 2;    // "NOS DAC"
    r[offset::i2sFormat] = 3; // "24 bit"
    r[offset::nosDataCoding] = 1;
    r[offset::bckDsdOff] = 0; // ticked
    return r;
}

QJsonObject json(const ConfigRecord& r) {
    return ConfigFile::toJson(r);
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void expectRecord(const ConfigRecord& actual, const QByteArray& expected) {
    ASSERT_EQ(expected.size(), qsizetype(kRecordLength));
    for (std::size_t i = 0; i < kRecordLength; ++i)
        EXPECT_EQ(int(actual[i]), int(std::uint8_t(expected[qsizetype(i)]))) << "byte " << i;
}

} // namespace

// A file written by hand with every key reads to the bytes worked out by hand, and that record
// is written out as the same file: each key is tied to its byte, and files written so far read
// as before. The two-valued fields, which one file cannot all tell apart, are flipped one by one.
TEST(ConfigFile, AHandWrittenFileOfEveryKeyIsItsHandWrittenRecord) {
    const QByteArray file = fileBytes(allKeysFile());
    const ConfigFile::Parsed parsed = ConfigFile::read(allKeysFile());
    ASSERT_TRUE(parsed.record) << parsed.error.toStdString();
    EXPECT_TRUE(parsed.defaulted.isEmpty()) << parsed.notice.toStdString();
    expectRecord(*parsed.record, kAllKeysRecord);

    ConfigRecord record{};
    std::copy(kAllKeysRecord.begin(), kAllKeysRecord.end(), record.begin());
    EXPECT_EQ(ConfigFile::toBytes(record).toStdString(), file.toStdString());

    const QJsonObject object = QJsonDocument::fromJson(file).object();
    for (const auto& [key, at] : kTwoValuedFields) {
        SCOPED_TRACE(key);
        QJsonObject flipped = object;
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isBool())
            flipped.insert(QLatin1String(key), !value.toBool());
        else
            flipped.insert(QLatin1String(key), value.toString() == "0/1" ? "1/0" : "0/1");
        QByteArray expected = kAllKeysRecord;
        expected[qsizetype(at)] = char(expected[qsizetype(at)] ^ 1);
        const ConfigFile::Parsed one = ConfigFile::fromJson(flipped, "flipped.json");
        ASSERT_TRUE(one.record) << one.error.toStdString();
        expectRecord(*one.record, expected);
    }
}

TEST(ConfigFile, NamesEachFieldByWhatTheWindowShowsAndReadsBackTheSameRecord) {
    const QJsonObject o = json(nosRecord());
    EXPECT_EQ(o.value("format").toString(), "kv3-config");
    EXPECT_EQ(o.value("version").toInt(), 1);
    EXPECT_EQ(o.value("display").toString(), QStringLiteral("Статическая светодиодная матрица"));
    EXPECT_EQ(o.value("master_clock").toString(), "512Fs");
    EXPECT_EQ(o.value("i2s_output").toString(), "NOS DAC");
    EXPECT_EQ(o.value("i2s_format").toString(), "24 bit") << "the NOS word lengths";
    EXPECT_EQ(o.value("nos_data_coding").toString(), "offset binary");
    EXPECT_EQ(o.value("bck_dsd_off"), QJsonValue(true)) << "ticked for 0";
    EXPECT_EQ(o.value("input_8").toString(), "I2S AUX");
    EXPECT_EQ(o.size(), 2 + kRecordLength) << "one key per byte of the record";

    for (const ConfigRecord& r : {kFactoryDefaults, nosRecord()}) {
        const auto parsed = ConfigFile::fromBytes(ConfigFile::toBytes(r), "a.json");
        ASSERT_TRUE(parsed.record) << parsed.error.toStdString();
        EXPECT_EQ(*parsed.record, r);
    }
}

// A byte of the board's that no entry stands for is kept as its number, so that a file read
// from the board and written back restores it byte for byte; a group byte of 255 is one of
// them, and a list byte of 255 is no selection, as the window shows it. An output mode past its
// entries shows "NOS DAC", so the format's entries are the word lengths.
TEST(ConfigFile, BytesNoEntryStandsForAreKeptAsNumbers) {
    ConfigRecord r = kFactoryDefaults;
    r[offset::nosBclkStop] = 7;      // a list
    r[offset::masterClock] = 200;   // a group
    r[offset::mux0At44k1] = 0x40; // a check box
    r[offset::i2sFormat] = 255;
    r[offset::nosBclkSpeed] = 255;
    const QJsonObject o = json(r);
    EXPECT_EQ(o.value("nos_bclk_stop"), QJsonValue(7));
    EXPECT_EQ(o.value("master_clock"), QJsonValue(200));
    EXPECT_EQ(o.value("mux0_44k1"), QJsonValue(0x40));
    EXPECT_EQ(o.value("i2s_format"), QJsonValue(255));
    EXPECT_TRUE(o.value("nos_bclk_speed").isNull());
    const auto parsed = ConfigFile::fromJson(o, "a.json");
    ASSERT_TRUE(parsed.record) << parsed.error.toStdString();
    EXPECT_EQ(*parsed.record, r);

    ConfigRecord mode = kFactoryDefaults;
    mode[offset::i2sOutput] = 43;
    mode[offset::i2sFormat] = 0;
    const QJsonObject m = json(mode);
    EXPECT_EQ(m.value("i2s_output"), QJsonValue(43));
    EXPECT_EQ(m.value("i2s_format").toString(), "16 bit");
    const auto back = ConfigFile::fromJson(m, "a.json");
    ASSERT_TRUE(back.record) << back.error.toStdString();
    EXPECT_EQ(*back.record, mode);
}

TEST(ConfigFile, BadFilesAreRefusedWithTheFileTheKeyAndWhatIsAllowed) {
    const QJsonObject good = json(kFactoryDefaults);
    const auto with = [&](const char* key, const QJsonValue& value) {
        QJsonObject o = good;
        o.insert(QString::fromLatin1(key), value);
        return QJsonDocument(o).toJson();
    };
    // A key given a second time, before the rest of the file (QJsonDocument keeps the last).
    const auto twice = [&](const QByteArray& entry) {
        QByteArray bytes = QJsonDocument(good).toJson();
        return bytes.insert(bytes.indexOf('{') + 1, entry + ',');
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList mentions;
    };
    const Case cases[] = {
        {"a key twice",
         twice("\"master_clock\": \"384Fs\""),
         {"cfg.json", "«master_clock»", "дважды"}},
        {"a key twice, the first a null", twice("\"usb_power\": null"), {"«usb_power»"}},
        {"a key twice, spelt with an escape",
         twice("\"i2s_\\u006futput\" : \"STEREO\""),
         {"«i2s_output»"}},
        {"not JSON", "{\"display\": ", {"cfg.json", "JSON"}},
        {"not an object", "[1, 2]", {"cfg.json"}},
        {"another format", with("format", "something"), {"cfg.json", "format"}},
        {"a later version", with("version", 2), {"cfg.json", "version"}},
        {"an unknown key", with("volume", 3), {"cfg.json", "volume"}},
        {"a value outside the list",
         with("master_clock", "999Fs"),
         {"cfg.json", "master_clock", "\"999Fs\"", "\"256Fs\"", "\"2048Fs\""}},
        {"a word length without NOS DAC", with("i2s_format", "24 bit"), {"i2s_format", "\"LJ\""}},
        {"a number for a list", with("input_1", 0), {"input_1", "0", "\"USB\""}},
        {"text for a check box", with("mux1_88k2", "yes"), {"mux1_88k2", "true, false"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto parsed = ConfigFile::fromBytes(c.bytes, "cfg.json");
        EXPECT_FALSE(parsed.record);
        for (const QString& m : c.mentions)
            EXPECT_TRUE(parsed.error.contains(m))
                << parsed.error.toStdString() << " lacks " << m.toStdString();
    }
}

// A file made before fields were added to the record (a saved configuration, a copy kept before
// new firmware) still loads: the fields it lacks take their factory values, in the output mode
// those give, and the reader is told which.
TEST(ConfigFile, AnOlderFileWithoutSomeKeysTakesTheirFactoryValues) {
    ConfigRecord record = kFactoryDefaults;
    record[offset::usbPower] = std::uint8_t(1 - kFactoryDefaults[offset::usbPower]);
    QJsonObject older = json(record);
    older.insert(QStringLiteral("version"), ConfigFile::kVersion - 1);
    older.remove(QStringLiteral("usb_power"));
    older.remove(QStringLiteral("i2s_output"));
    const ConfigFile::Parsed parsed = ConfigFile::fromJson(older, "old.json");
    ASSERT_TRUE(parsed.record) << parsed.error.toStdString();
    EXPECT_EQ(*parsed.record, kFactoryDefaults);
    QStringList inRecordOrder{QStringLiteral("i2s_output"), QStringLiteral("usb_power")};
    if (offset::usbPower < offset::i2sOutput)
        inRecordOrder.swapItemsAt(0, 1);
    EXPECT_EQ(parsed.defaulted, inRecordOrder);
    EXPECT_TRUE(parsed.notice.startsWith(QStringLiteral("old.json: ")));
    EXPECT_TRUE(parsed.notice.contains(QStringLiteral("«usb_power»")))
        << parsed.notice.toStdString();

    // The format's entries follow the mode the file lacks: its factory mode takes no word length.
    older.insert(QStringLiteral("i2s_format"), QStringLiteral("24 bit"));
    EXPECT_FALSE(ConfigFile::fromJson(older, "old.json").record);
}

// Which keys a file may lack follows its version: an older file lacks the keys of fields added
// after it was made, a file of this version has lost any key it lacks, and a newer file is
// refused whatever it holds.
TEST(ConfigFile, AFileMayLackKeysOnlyWhenItsVersionIsOlder) {
    static_assert(ConfigFile::kVersion >= 1, "an older version exists");
    const int older = ConfigFile::kVersion - 1;
    const int current = ConfigFile::kVersion;
    ConfigRecord custom = kFactoryDefaults;
    custom[offset::usbPower] = std::uint8_t(1 - kFactoryDefaults[offset::usbPower]);
    custom[offset::masterClock] = std::uint8_t(kFactoryDefaults[offset::masterClock] == 0 ? 1 : 0);
    struct Case {
        const char* what;
        QJsonValue version;
        QStringList removed;
        QStringList added;   // keys no field has, with the value 1
        bool loads;
        QStringList mentions; // by the notice when it loads, else by the error
    };
    const Case cases[] = {
        {"an older file without two keys", older, {"usb_power", "master_clock"}, {}, true,
         {"cfg.json", "«usb_power»", "«master_clock»", "заводские"}},
        {"an older file with every key", older, {}, {}, true, {}},
        {"this version without a key", current, {"usb_power"}, {}, false,
         {"cfg.json", "«usb_power»", QString::number(current)}},
        {"this version with every key", current, {}, {}, true, {}},
        {"a newer file with every key", current + 1, {}, {}, false,
         {"cfg.json", "«version»", QString::number(current)}},
        {"a newer file without a key", current + 1, {"usb_power"}, {}, false, {"«version»"}},
        {"an older file with an unknown key", older, {"usb_power"}, {"volume"}, false,
         {"cfg.json", "«volume»"}},
        {"a negative version", -1, {"usb_power"}, {}, false, {"«version»"}},
        {"a version that is no whole number", older + 0.5, {}, {}, false, {"«version»"}},
        {"a version as text", QString::number(older), {}, {}, false, {"«version»"}},
        {"no version", QJsonValue(QJsonValue::Undefined), {}, {}, false, {"«version»"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QJsonObject o = json(custom);
        if (c.version.isUndefined())
            o.remove(QStringLiteral("version"));
        else
            o.insert(QStringLiteral("version"), c.version);
        for (const QString& key : c.removed)
            o.remove(key);
        for (const QString& key : c.added)
            o.insert(key, 1);
        const ConfigFile::Parsed parsed = ConfigFile::fromJson(o, "cfg.json");
        EXPECT_EQ(bool(parsed.record), c.loads) << parsed.error.toStdString();
        if (bool(parsed.record) != c.loads)
            continue;
        const QString& told = c.loads ? parsed.notice : parsed.error;
        for (const QString& m : c.mentions)
            EXPECT_TRUE(told.contains(m)) << told.toStdString() << " lacks " << m.toStdString();
        if (!c.loads)
            continue;
        EXPECT_EQ(parsed.notice.isEmpty(), c.removed.isEmpty()) << parsed.notice.toStdString();
        ConfigRecord expected = custom;
        for (const QString& key : c.removed)
            expected[fieldByKey(key)->offset] = fieldByKey(key)->factory;
        EXPECT_EQ(*parsed.record, expected);
        QStringList defaulted = parsed.defaulted;
        QStringList removed = c.removed;
        defaulted.sort();
        removed.sort();
        EXPECT_EQ(defaulted, removed);
    }
}

TEST(ConfigFile, SetChangesOneFieldWithTheWindowsRules) {
    ConfigModel model; // inputs 0..7 in order, output pins a permutation
    model.show(kFactoryDefaults);
    const ConfigRecord& r = model.record();
    ASSERT_FALSE(ConfigFile::set(model, "input_1", "S/PDIF - 3"));
    EXPECT_EQ(r[offset::input1], 3);
    EXPECT_EQ(r[offset::input1 + 3], 0) << "swapped, as the window's selectors do";

    ASSERT_FALSE(ConfigFile::set(model, "mux1_pin", "OUT_1"));
    EXPECT_EQ(r[offset::mux1Pin], 0);
    EXPECT_EQ(r[offset::resetNormPin + 8], 4) << "x44/x48 took the pin no selector showed";

    ASSERT_FALSE(ConfigFile::set(model, "i2s_output", "NOS DAC"));
    EXPECT_EQ(r[offset::dsd], 0) << "PCM ONLY";
    ASSERT_FALSE(ConfigFile::set(model, "i2s_format", "18 bit"));
    EXPECT_EQ(r[offset::i2sFormat], 1);
    ASSERT_FALSE(ConfigFile::set(model, "mclk_in_invert", "true"));
    EXPECT_EQ(r[offset::mclkInInvert], 1);

    const ConfigRecord before = model.record();
    for (const auto& [key, value] :
         {std::pair{"volume", "3"}, std::pair{"master_clock", "1Fs"},
          std::pair{"mux0_pin", "OUT_2"}, std::pair{"mclk_in_invert", "yes"}}) {
        const auto error = ConfigFile::set(model, key, value);
        ASSERT_TRUE(error) << key;
        EXPECT_TRUE(error->contains(QString::fromLatin1(key)));
    }
    EXPECT_EQ(r, before) << "a refused change leaves the record";
}

// A value typed without the entry's case, spaces or punctuation is the entry where only one
// entry reads so; an exact match comes first, and a value two entries read as is refused.
TEST(ConfigFile, ValuesMatchRegardlessOfCaseSpacingAndPunctuationWhereUnambiguous) {
    struct Case {
        const char* key;
        const char* value;
        const char* entry; // the entry it stands for; none: refused
    };
    const Case cases[] = {
        {"input_1", "spdif 3", "S/PDIF - 3"},
        {"input_1", "SPDIF-5", "S/PDIF - 5"},
        {"input_1", "i2s  aux", "I2S AUX"},
        {"i2s_output", "nosdac", "NOS DAC"},
        {"i2s_output", "dual-mono", "DUAL MONO"},
        {"dsd", "pcm & dsd", "PCM&DSD"},
        {"usb_power", "Always-On", "always on"},
        {"display", "DorvikV2V3-Compatible", "Аналог Dorvik V2/V3"},
        {"display", "static-led-matrix", "Статическая светодиодная матрица"},
        {"input_1", "spdif", nullptr},
        {"input_1", "spdif 9", nullptr},
        {"i2s_output", "--", nullptr},
        {"i2s_output", "NOS\u00A0DAC", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        ConfigModel model;
        model.show(kFactoryDefaults);
        const auto error = ConfigFile::set(model, c.key, QString::fromUtf8(c.value));
        if (!c.entry) {
            EXPECT_TRUE(error);
            EXPECT_EQ(model.record(), kFactoryDefaults);
            continue;
        }
        EXPECT_FALSE(error) << error->toStdString();
        ConfigModel exact;
        exact.show(kFactoryDefaults);
        ASSERT_FALSE(ConfigFile::set(exact, c.key, QString::fromUtf8(c.entry)));
        EXPECT_EQ(model.record(), exact.record());
    }
    // Two entries that read alike once spaces and punctuation are gone: neither is chosen, and
    // each is still found by its exact text.
    const char* const alike[] = {"A-B", "a b", "X/Y"};
    EXPECT_EQ(entryPosition(alike, u"ab"), -1);
    EXPECT_EQ(entryPosition(alike, u"a b"), 1);
    EXPECT_EQ(entryPosition(alike, u"A-B"), 0);
    EXPECT_EQ(entryPosition(alike, u"x y"), 2);
}

// Several --set options are one edit: every order of them gives the same record, or the same
// refusal, on a board whose record is the factory defaults (STEREO, inputs in order).
TEST(ConfigFile, SetOptionsAreOneEditInAnyOrder) {
    using Options = QList<QPair<QString, QString>>;
    struct Case {
        const char* what;
        Options options;
        std::optional<ConfigRecord> record; // or the refusal:
        QStringList mentions;
    };
    ConfigRecord nos16 = kFactoryDefaults;
    nos16[offset::i2sOutput] = 2;    // "NOS DAC"
    nos16[offset::i2sFormat] = 0; // "16 bit"
    nos16[offset::dsd] = 0;  // "PCM ONLY", as the mode's rule gives it
    ConfigRecord nosWithDsd = nos16;
    nosWithDsd[offset::dsd] = 1; // given: "PCM&DSD" stands over the mode's rule
    ConfigRecord swapped = kFactoryDefaults;
    swapped[offset::input1] = 3;     // input_1 S/PDIF - 3
    swapped[offset::input1 + 1] = 0; // input_2 USB
    swapped[offset::input1 + 3] = 1; // input_4 took what input_2 showed
    const Case cases[] = {
        {"a word length with the mode that offers it",
         {{"i2s_format", "16 bit"}, {"i2s_output", "NOS DAC"}},
         nos16,
         {}},
        {"the DSD handling given with the mode",
         {{"dsd", "PCM&DSD"}, {"i2s_output", "nos dac"}, {"i2s_format", "16 bit"}},
         nosWithDsd,
         {}},
        {"two inputs moved together",
         {{"input_2", "USB"}, {"input_1", "S/PDIF - 3"}, {"input_4", "S/PDIF - 1"}},
         swapped,
         {}},
        {"two inputs on one entry",
         {{"input_1", "S/PDIF - 3"}, {"input_2", "S/PDIF - 3"}},
         std::nullopt,
         {"--set", "input_"}},
        {"a key twice",
         {{"master_clock", "384Fs"}, {"display", "LCD"}, {"master_clock", "512Fs"}},
         std::nullopt,
         {"--set", "«master_clock»", "дважды"}},
        {"a word length without its mode, and an unknown key",
         {{"i2s_format", "16 bit"}, {"mastr_clock", "384Fs"}, {"zzz", "1"}},
         std::nullopt,
         {"«mastr_clock»", "master_clock"}},
        {"two values refused",
         {{"input_8", "x"}, {"master_clock", "1Fs"}},
         std::nullopt,
         {"«master_clock»", "\"1Fs\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Options order = c.options;
        std::sort(order.begin(), order.end());
        std::optional<ConfigRecord> firstRecord;
        std::optional<QString> firstError;
        bool first = true;
        do {
            ConfigModel model;
            model.show(kFactoryDefaults);
            const auto error = ConfigFile::setAll(model, order);
            if (first) {
                first = false;
                firstError = error;
                if (!error)
                    firstRecord = model.record();
            }
            EXPECT_EQ(error, firstError);
            if (error) {
                EXPECT_EQ(model.record(), ConfigModel::shownAs(kFactoryDefaults))
                    << "refused: unchanged";
            } else if (firstRecord) {
                EXPECT_EQ(model.record(), *firstRecord);
            }
        } while (std::next_permutation(order.begin(), order.end()));
        if (c.record) {
            EXPECT_FALSE(firstError) << firstError->toStdString();
            if (firstRecord) {
                EXPECT_EQ(*firstRecord, *c.record);
            }
        } else {
            ASSERT_TRUE(firstError);
            for (const QString& m : c.mentions)
                EXPECT_TRUE(firstError->contains(m))
                    << firstError->toStdString() << " lacks " << m.toStdString();
        }
    }
}

// A refused value that looks like an allowed one names its unseen characters; an unknown key
// names the nearest keys.
TEST(ConfigFile, RefusalsShowWhatCannotBeSeenAndSuggestKeys) {
    ConfigModel model;
    model.show(kFactoryDefaults);
    const struct {
        QString key, value, mentions;
    } cases[] = {
        {"i2s_output", QStringLiteral("NOS\u00A0DAC"), "U+00A0"},
        {"i2s_output", QStringLiteral("STEREO\u200B"), "U+200B"},
        {"master_clock", QStringLiteral("384\u00ADFs"), "U+00AD"},
        {"master_clok", "384Fs", "master_clock"},
        {"input", "USB", "input_1, input_2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        const auto error = ConfigFile::set(model, c.key, c.value);
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->contains(c.mentions)) << error->toStdString();
    }
    const auto plain = ConfigFile::set(model, "master_clock", "1Fs");
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->contains(QStringLiteral("U+"))) << "an ordinary value names no character";
    const auto far = ConfigFile::set(model, "qwertyuiop", "1");
    ASSERT_TRUE(far);
    EXPECT_FALSE(far->contains(QStringLiteral(";"))) << far->toStdString();
}

// The user reads the messages in the language chosen; the values stay those the file holds, so
// a file is the same whatever language wrote it.
TEST(ConfigFile, MessagesFollowTheLanguageAndTheValuesStayTheFilesOwn) {
    ConfigRecord matrix = kFactoryDefaults;
    matrix[offset::display] = kDisplayMatrix;
    const QByteArray russianFile = ConfigFile::toBytes(matrix);
    QJsonObject bad = json(matrix);
    bad.insert(QStringLiteral("display"), QStringLiteral("LED matrix"));
    // The English text of an entry, in any case, is the entry, whatever the language shown.
    ConfigRecord analog = matrix;
    analog[offset::display] = 0;
    QJsonObject english = json(analog);
    english.insert(QStringLiteral("display"), QStringLiteral("static led MATRIX"));
    QJsonObject missing = json(matrix); // a file of an older version, before the display's key
    missing.insert(QStringLiteral("version"), ConfigFile::kVersion - 1);
    missing.remove(QStringLiteral("display"));
    struct Case {
        const char* language;
        const char* refusal;
        const char* missing;
        const char* help; // a line of the keys' description
    };
    const Case cases[] = {
        {"ru",
         "cfg.json: ключ «display»: значение \"LED matrix\" недопустимо; допустимы: "
         "\"Аналог Dorvik V2/V3\", \"Статическая светодиодная матрица\"",
         "cfg.json: в файле нет ключей «display» (индикация); им даны заводские значения",
         "  input_8 — селектор, позиция 8: "},
        {"en",
         "cfg.json: key \"display\": the value \"LED matrix\" is not allowed; allowed are: "
         "\"Dorvik V2/V3 compatible\", \"Static LED matrix\"",
         "cfg.json: the file lacks the keys \"display\" (display); they take their factory values",
         "  input_8 — selector, position 8: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(useLanguage(QString::fromLatin1(c.language)));
        EXPECT_EQ(ConfigFile::toBytes(matrix), russianFile);
        EXPECT_TRUE(russianFile.contains("\"Статическая светодиодная матрица\""));
        EXPECT_EQ(ConfigFile::fromBytes(russianFile, "cfg.json").record, matrix);
        EXPECT_EQ(ConfigFile::fromJson(bad, "cfg.json").error, QString::fromUtf8(c.refusal));
        EXPECT_EQ(ConfigFile::fromJson(english, "cfg.json").record, matrix);
        const ConfigFile::Parsed older = ConfigFile::fromJson(missing, "cfg.json");
        EXPECT_EQ(older.record, matrix);
        EXPECT_EQ(older.defaulted, QStringList{QStringLiteral("display")});
        EXPECT_EQ(older.notice, QString::fromUtf8(c.missing));
        EXPECT_TRUE(ConfigFile::describe().contains(QString::fromUtf8(c.help)));
    }
    useLanguage(QStringLiteral("ru"));
}
