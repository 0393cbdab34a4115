# Precompiled headers: the Qt headers (and GoogleTest's) that the sources use again and again,
# parsed once per build folder instead of once per source file.
#
#   kv3_precompile_qt(<target> <set>)   one line per target, after its target_link_libraries;
#                                       <set> names the headers the target uses:
#     core           QtCore (any target on Qt)
#     widgets        QtCore, QtGui and QtWidgets (the windows and what links them)
#     core_tests     core and GoogleTest (tests that run a QCoreApplication)
#     widgets_tests  widgets and GoogleTest
#
# Each set is compiled once, in a small target of its own (kv3_pch_<set>), and every target of
# the set reuses it: one build folder gives all its targets the same compiler flags (-fPIC for
# all, through Qt), so one header fits them all. QTest stays out: a test may define QTEST_*
# before it includes it. -DKV3_PRECOMPILE_HEADERS=OFF builds without them.
option(KV3_PRECOMPILE_HEADERS "Precompile the Qt headers the targets use" ON)

set(KV3_PCH_core_LIBS Qt6::Core)
set(KV3_PCH_core_HEADERS
    <QByteArray> <QCoreApplication> <QDateTime> <QDeadlineTimer> <QDir> <QElapsedTimer>
    <QEventLoop> <QFile> <QFileInfo> <QHash> <QIODevice> <QJsonArray> <QJsonDocument>
    <QJsonObject> <QList> <QMap> <QObject> <QPointer> <QProcess> <QRegularExpression>
    <QSaveFile> <QSettings> <QString> <QStringList> <QTemporaryDir> <QTemporaryFile> <QTimer>
    <QVariant>
    <algorithm> <array> <functional> <memory> <optional> <string> <vector>)

set(KV3_PCH_widgets_LIBS Qt6::Widgets)
set(KV3_PCH_widgets_HEADERS ${KV3_PCH_core_HEADERS}
    <QAction> <QApplication> <QCheckBox> <QColor> <QComboBox> <QDialog> <QDialogButtonBox>
    <QEvent> <QGroupBox> <QHBoxLayout> <QImage> <QLabel> <QLineEdit> <QListWidget>
    <QMainWindow> <QMenu> <QMenuBar> <QMessageBox> <QMouseEvent> <QPainter> <QPixmap>
    <QPlainTextEdit> <QProgressBar> <QPushButton> <QRadioButton> <QSpinBox> <QStatusBar>
    <QVBoxLayout> <QWidget> <QActionGroup> <QButtonGroup> <QFileDialog> <QFont> <QFontMetrics>
    <QFormLayout> <QIcon> <QKeyEvent> <QUndoStack>)

set(KV3_PCH_core_tests_LIBS ${KV3_PCH_core_LIBS} GTest::gtest)
set(KV3_PCH_core_tests_HEADERS ${KV3_PCH_core_HEADERS} <gtest/gtest.h>)
set(KV3_PCH_widgets_tests_LIBS ${KV3_PCH_widgets_LIBS} GTest::gtest)
set(KV3_PCH_widgets_tests_HEADERS ${KV3_PCH_widgets_HEADERS} <gtest/gtest.h>)

function(kv3_precompile_qt target set)
  if(NOT KV3_PRECOMPILE_HEADERS)
    return()
  endif()
  if(NOT DEFINED KV3_PCH_${set}_HEADERS)
    message(FATAL_ERROR "kv3_precompile_qt(${target} ${set}): no header set \"${set}\"")
  endif()
  set(donor kv3_pch_${set})
  if(NOT TARGET ${donor})
    set(source ${PROJECT_BINARY_DIR}/kv3_pch/${set}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// The precompiled header set ${set} is built here.\n")
    add_library(${donor} STATIC EXCLUDE_FROM_ALL ${source})
    target_link_libraries(${donor} PRIVATE ${KV3_PCH_${set}_LIBS})
    target_precompile_headers(${donor} PRIVATE ${KV3_PCH_${set}_HEADERS})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()
