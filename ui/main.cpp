/*
 * Creates the QApplication first, which RunGridwise needs before it builds any window.
 */
#include <QApplication>

#include "start_up.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  return gridwise::RunGridwise();
}
