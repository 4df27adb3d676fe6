#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

class QTemporaryDir;

namespace tulvane {

// Writing what the exports make. A file appears whole or not at all: it is
// written through QSaveFile and committed only when every byte is out, so a
// failure leaves no partial file and an older file of the name untouched.
// On failure, error says in one line what could not be written and why.

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString &error);

// An image as PNG bytes; empty when it cannot be encoded.
QByteArray pngBytes(const QImage &image);

// The name of frame `number` (from 1) in a folder of frames: frame-0001.png.
QString frameFileName(int number);

// Numbered PNG frames written into a folder, which is made when missing. The
// frames go into a hidden folder inside first and are moved into place by
// commit(), so an export that fails or is given up leaves none behind (nor
// the folder, when this made it). commit() also removes the frames that an
// earlier, longer run left beyond the new last one, so that the folder holds
// this run's frames and no more.
class FrameFolder {
public:
    explicit FrameFolder(const QString &folder);
    ~FrameFolder();
    FrameFolder(const FrameFolder &) = delete;
    FrameFolder &operator=(const FrameFolder &) = delete;

    // False once anything failed; error() says what, on one line.
    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    bool add(const QImage &frame);
    // The number of frames put in place, or -1 on failure.
    int commit();

private:
    bool fail(const QString &error);

    QString m_folder;
    bool m_made = false;
    std::unique_ptr<QTemporaryDir> m_staging;
    int m_count = 0;
    bool m_committed = false;
    QString m_error;
};

} // namespace tulvane
