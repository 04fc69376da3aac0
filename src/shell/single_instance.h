#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class QLocalServer;

namespace pix {

// The local socket one running Pixmoira listens on: one per user and display, in the user's
// runtime folder where there is one.
QString instanceServerName(uint userId, const QString& display, const QString& waylandDisplay,
                           const QString& runtimeFolder);
// instanceServerName for this process's user and display.
QString instanceServerName();

// One window per user and display: a later start hands its files to the running one.
class SingleInstance : public QObject {
  public:
    explicit SingleInstance(QString serverName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Gives files, and the activation token this start was given, to a running instance; true
    // when one took them (it then brings its window forward). False when none runs.
    bool handOver(const QStringList& files, const QString& activationToken = {});
    // Becomes the running instance; false when the socket cannot be made.
    bool listen();
    // Receives the files and the activation token (empty when none) each later start hands over.
    void setReceiver(std::function<void(const QStringList&, const QString&)> receiver);

  private:
    void accept();

    QString serverName_;
    QLocalServer* server_ = nullptr;
    std::function<void(const QStringList&, const QString&)> receiver_;
};

} // namespace pix
