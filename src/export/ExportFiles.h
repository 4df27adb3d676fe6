#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>


namespace tulvane {

class StagingGuard;

// Writing what the exports make. A file appears whole or not at all: it is
// written beside its place under a hidden name, every write and the sync to
// the disk checked, and only then renamed into place, so a failure (a full
// disk, an interruption) leaves no partial file and an older file of the
// name untouched. Only a regular file is ever replaced: a folder, a FIFO or
// a device node of the name is refused and left alone. A symbolic link is
// followed to the file it names. On failure, error says in one line which
// path could not be written and why, in the system's words.

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString &error);

// An image as PNG bytes; empty when it cannot be encoded.
QByteArray pngBytes(const QImage &image);

// The name of frame `number` (from 1) in a folder of frames: frame-0001.png.
QString frameFileName(int number);

// Numbered PNG frames written into a folder, which is made when missing
// (with every missing folder above it). The frames go into a hidden folder
// inside first, named after the process, and are moved into place by
// commit() after one sync, so an export that fails, is given up or is
// interrupted leaves none behind (nor the folders this made). A hidden
// folder that a killed run left is removed by the next run into the folder.
// commit() also removes the frames that an earlier, longer run left beyond
// the new last one, so that the folder holds this run's frames and no more.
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
    void removeStaging();
    void removeMadeFolders();

    QString m_folder;   // absolute
    QString m_shown;    // as the user gave it, for messages
    QString m_madeTop;  // the highest folder this made, empty when none
    QString m_staging;  // the hidden folder of this run's frames, empty when none
    std::unique_ptr<StagingGuard> m_guard;
    int m_count = 0;
    bool m_committed = false;
    QString m_error;
};

} // namespace tulvane
