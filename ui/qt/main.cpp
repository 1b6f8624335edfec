#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle("Larkspur");
  w.resize(784, 635);
  w.show();
  return app.exec();
}
