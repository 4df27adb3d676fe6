#include "ExportFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

namespace tulvane {

using namespace Qt::Literals::StringLiterals;

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString &error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = u"cannot write %1: %2"_s.arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        error = u"cannot write %1: %2"_s.arg(QDir::toNativeSeparators(path), file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

QString frameFileName(int number)
{
    return u"frame-%1.png"_s.arg(number, 4, 10, QLatin1Char('0'));
}

FrameFolder::FrameFolder(const QString &folder) : m_folder(folder)
{
    const QString shown = QDir::toNativeSeparators(folder);
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir()) {
        m_error = u"cannot write frames into %1: it is not a folder"_s.arg(shown);
        return;
    }
    m_made = !info.exists();
    if (m_made && !QDir().mkpath(folder)) {
        m_made = false;
        m_error = u"cannot make the folder %1"_s.arg(shown);
        return;
    }
    m_staging = std::make_unique<QTemporaryDir>(QDir(folder).filePath(u".frames-XXXXXX"_s));
    if (!m_staging->isValid())
        fail(u"cannot write into the folder %1: %2"_s.arg(shown, m_staging->errorString()));
}

FrameFolder::~FrameFolder()
{
    if (!m_committed)
        fail(m_error.isEmpty() ? u"given up"_s : m_error);
}

bool FrameFolder::fail(const QString &error)
{
    m_error = error;
    m_staging.reset();  // removes the staged frames
    if (m_made)
        QDir().rmdir(m_folder);
    m_made = false;
    return false;
}

bool FrameFolder::add(const QImage &frame)
{
    if (!ok() || m_committed)
        return false;
    const int number = m_count + 1;
    const QByteArray png = pngBytes(frame);
    if (png.isEmpty())
        return fail(u"cannot encode frame %1 as PNG"_s.arg(number));
    QString error;
    if (!writeWholeFile(m_staging->filePath(frameFileName(number)), png, error))
        return fail(error);
    m_count = number;
    return true;
}

int FrameFolder::commit()
{
    if (!ok() || m_committed)
        return -1;
    const QDir dir(m_folder);
    for (int number = 1; number <= m_count; ++number) {
        const QString target = dir.filePath(frameFileName(number));
        QFile::remove(target);
        if (!QFile::rename(m_staging->filePath(frameFileName(number)), target)) {
            for (int moved = 1; moved < number; ++moved)
                QFile::remove(dir.filePath(frameFileName(moved)));
            fail(u"cannot write %1"_s.arg(QDir::toNativeSeparators(target)));
            return -1;
        }
    }
    m_committed = true;
    m_staging.reset();
    for (int number = m_count + 1; QFile::exists(dir.filePath(frameFileName(number))); ++number)
        QFile::remove(dir.filePath(frameFileName(number)));
    return m_count;
}

} // namespace tulvane
