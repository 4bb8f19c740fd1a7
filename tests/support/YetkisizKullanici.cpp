#include "tests/support/YetkisizKullanici.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <grp.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// Whether any user may run the file where it is: it and every folder above it let others
// through.
bool herkesCalistirabilir(const QString& yol) {
    if (!(QFileInfo(yol).permissions() & QFile::ExeOther))
        return false;
    for (QDir d = QFileInfo(yol).absoluteDir();; d.cdUp()) {
        if (!(QFileInfo(d.absolutePath()).permissions() & QFile::ExeOther))
            return false;
        if (d.isRoot())
            return true;
    }
}

} // namespace

std::optional<QString> yetkisizKullaniciylaKos() {
    if (::geteuid() != 0)
        return std::nullopt;
    const passwd* kullanici = ::getpwnam("nobody");
    const group* grup = ::getgrnam("nogroup");
    if (!kullanici || !grup)
        return QStringLiteral("no user \"nobody\" or group \"nogroup\"");
    QTemporaryDir klasor(QStringLiteral("/tmp/dilekce-yetkisiz-XXXXXX"));
    if (!klasor.isValid() ||
        ::chown(QFile::encodeName(klasor.path()).constData(), kullanici->pw_uid, grup->gr_gid) != 0)
        return QStringLiteral("cannot make a folder for \"nobody\" under /tmp");
    // The test program, copied into that folder when "nobody" cannot reach it where it is.
    QString program = QCoreApplication::applicationFilePath();
    if (!herkesCalistirabilir(program)) {
        const QString kopya = klasor.filePath(QFileInfo(program).fileName());
        if (!QFile::copy(program, kopya) ||
            !QFile::setPermissions(kopya, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                              QFile::ExeOther))
            return QStringLiteral("cannot copy %1 for \"nobody\"").arg(program);
        program = kopya;
    }
    const QString islev = QString::fromLatin1(QTest::currentTestFunction());
    const QString etiket = QString::fromUtf8(QTest::currentDataTag());
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    for (const char* ad : {"DILEKCE_TEST_PG_PORT", "DILEKCE_TEST_PG_USER", "DILEKCE_TEST_PG_DB",
                           "DILEKCE_PG_ZORUNLU", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                           "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        ortam.remove(QString::fromLatin1(ad));
    for (const char* ad : {"HOME", "TMPDIR", "XDG_RUNTIME_DIR"})
        ortam.insert(QString::fromLatin1(ad), klasor.path());
    QProcess p;
    p.setProcessEnvironment(ortam);
    p.setWorkingDirectory(klasor.path());
    p.setProcessChannelMode(QProcess::MergedChannels);
    // A Qt Test program runs the one function (and data row) named on its command line.
    p.start(QStringLiteral("setpriv"),
            {QStringLiteral("--reuid=%1").arg(kullanici->pw_uid),
             QStringLiteral("--regid=%1").arg(grup->gr_gid), QStringLiteral("--clear-groups"),
             QStringLiteral("--"), program,
             etiket.isEmpty() ? islev : islev + QLatin1Char(':') + etiket});
    if (!p.waitForFinished(240000)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("the run as \"nobody\" did not end: ") + p.errorString() +
               QLatin1Char('\n') + QString::fromUtf8(p.readAll());
    }
    const QString cikti = QString::fromUtf8(p.readAll());
    const QString gecti = QStringLiteral("::%1(%2)").arg(islev, etiket);
    bool gectiMi = false;
    for (const QString& satir : cikti.split(QLatin1Char('\n')))
        gectiMi =
            gectiMi || (satir.startsWith(QLatin1String("PASS   : ")) && satir.endsWith(gecti));
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || !gectiMi ||
        cikti.contains(QLatin1String("\nSKIP   : ")))
        return QStringLiteral("the case failed as \"nobody\":\n") + cikti;
    return QString();
}
