// SPDX-License-Identifier: GPL-3.0-or-later
// The window's command line: `varimonde [--gbk] [FILE1 [FILE2]]`, `--help` and `--version`.
// The files fill the two input boxes as if pasted, so each side is parsed as usual. A HAR file
// opens the entry chooser for its side instead; a HAR file given alone, for each side in turn.
#pragma once

#include <QStringList>

#include <cstddef>

class QCoreApplication;

namespace varimonde {

class MainWindow;

struct LaunchFiles {
    QStringList files;  // at most two: side 1, then side 2
    bool gbk = false;   // the files are GBK, not UTF-8
};

// Reads the arguments; --help and --version print and end the program here.
LaunchFiles parseLaunchArguments(const QCoreApplication& application);

// Writes each file into its side's input box. A file that cannot be read, or is larger than the
// window can hold (a sixth of the memory the system has free), is named in a message box and its
// side left as it was. A pipe or FIFO is read as it comes, with its cancellable progress shown at
// once; the window never waits on it.
void openLaunchFiles(MainWindow& window, const LaunchFiles& launch);

// The largest file the window takes; tests set a small one (0: back to the memory's sixth).
void setLargestLaunchFileForTests(std::size_t bytes);

}  // namespace varimonde
