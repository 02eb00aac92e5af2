// Access keys for a window's buttons and labels, through the one chooser of the program.
#include "platform/access_keys.h"

#include "platform/text.h"

#include <QAbstractButton>
#include <QLabel>

namespace gemino::platform {

void GiveAccessKeys(const std::vector<QWidget*>& widgets) {
  std::vector<QWidget*> keyed;
  std::vector<QString> texts;
  for (QWidget* w : widgets) {
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      keyed.push_back(w);
      texts.push_back(button->text());
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      keyed.push_back(w);
      texts.push_back(label->text());
    }
  }
  // All texts go to WithAccessKeys in one call, so keys are chosen across the whole group;
  // withKeys[i] belongs to keyed[i] because keyed and texts were filled in the same order.
  const std::vector<QString> withKeys = WithAccessKeys(texts);
  for (std::size_t i = 0; i < keyed.size(); ++i) {
    if (auto* button = qobject_cast<QAbstractButton*>(keyed[i])) {
      button->setText(withKeys[i]);
    } else {
      // keyed holds only buttons and labels, so anything that is not a button here was added as a
      // QLabel.
      static_cast<QLabel*>(keyed[i])->setText(withKeys[i]);
    }
  }
}

}  // namespace gemino::platform
