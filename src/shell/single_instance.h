#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace pix {

class HandOverListener;

// The local socket one running Pixmoira listens on: one per user and display, in folder.
QString instanceServerName(uint userId, const QString& display, const QString& waylandDisplay,
                           const QString& folder);
// instanceServerName for this process's user and display, in the user's runtime folder, else
// in a private folder of the user's own under the temporary folder. Empty when neither can be
// had safely: this window then runs alone.
QString instanceServerName();

// One window per user and display: a later start hands its files to the running one.
class SingleInstance : public QObject {
  public:
    explicit SingleInstance(QString serverName, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Gives file names (as the system's bytes), and this start's activation token, to a running
    // instance; true when one took them (it then raises its window). False when none runs, none
    // answers in time (20 seconds, waiting in its queue included), or the names do not fit one
    // message.
    bool handOver(const std::vector<std::string>& names, const QString& activationToken = {});
    // Becomes the running instance; false when the socket cannot be made, or when another
    // window still holds it (a busy one that did not answer in time keeps it).
    bool listen();
    // Receives the files and the activation token (empty when none) each later start hands over.
    void setReceiver(std::function<void(const std::vector<std::string>&, const QString&)> receiver);

  private:
    QString serverName_;
    HandOverListener* listener_ = nullptr;
    std::function<void(const std::vector<std::string>&, const QString&)> receiver_;
};

} // namespace pix
