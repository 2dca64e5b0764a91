#pragma once
// Hands commands of the main window (menu items, and the terminal and LUT editor buttons) to the
// object that runs them, for as long as that object lives.

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace cam {

class MainDialog;

class CommandHandlers {
  public:
    using Row = std::pair<int, std::function<void()>>;

    CommandHandlers(MainDialog& window, std::initializer_list<Row> rows);
    // The commands go back to saying that they are not available.
    ~CommandHandlers();
    CommandHandlers(const CommandHandlers&) = delete;
    CommandHandlers& operator=(const CommandHandlers&) = delete;

  private:
    MainDialog& window_;
    std::vector<int> ids_;
};

}  // namespace cam
