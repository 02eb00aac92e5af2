// Texts a player sees: catalogue loading and the look-up in the context "gemino".
#include "platform/text.h"

#include "core/ui_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <cctype>
#include <cstdlib>
#include <memory>

namespace gemino {

namespace {

// The translators in use; replaced as a whole when the language changes.
struct Catalogues {
  std::unique_ptr<QTranslator> program;
  std::unique_ptr<QTranslator> qt;
};

Catalogues& Loaded() {
  static Catalogues catalogues;
  return catalogues;
}

void Remove(std::unique_ptr<QTranslator>& translator) {
  if (translator) QCoreApplication::removeTranslator(translator.get());
  translator.reset();
}

// Length of the printf-style conversion that starts at text[at] == '%', 0 when none does.
std::size_t ConversionLength(const std::string& text, std::size_t at) {
  std::size_t i = at + 1;
  while (i < text.size() && (text[i] == '0' || text[i] == '-')) ++i;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i < text.size() && (text[i] == 's' || text[i] == 'd' || text[i] == 'u')) return i + 1 - at;
  return 0;
}

}  // namespace

std::string Tr(const char* source) {
  return TrQ(source).toStdString();
}

QString TrQ(const char* source) {
  if (source == nullptr || *source == '\0') return {};
  return QCoreApplication::translate(kTextContext, source);
}

std::vector<QString> WithAccessKeys(const std::vector<QString>& texts) {
  // The key a text already has: the character after a single '&' ("&&" is a literal '&').
  const auto keyOf = [](const QString& text) -> QChar {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
      if (text[i] != QLatin1Char('&')) continue;
      if (text[i + 1] == QLatin1Char('&')) {
        ++i;
        continue;
      }
      return text[i + 1].toLower();
    }
    return {};
  };
  QString taken;
  for (const QString& text : texts) {
    if (const QChar key = keyOf(text); !key.isNull()) taken += key;
  }
  std::vector<QString> out;
  out.reserve(texts.size());
  for (const QString& text : texts) {
    if (!keyOf(text).isNull() || text.contains(QLatin1Char('&'))) {
      out.push_back(text);
      continue;
    }
    qsizetype at = -1;
    // The tab separates a menu item's shortcut, which takes no key of its own.
    const qsizetype end =
        text.contains(QLatin1Char('\t')) ? text.indexOf(QLatin1Char('\t')) : text.size();
    for (int wordStartsOnly = 1; wordStartsOnly >= 0 && at < 0; --wordStartsOnly) {
      for (qsizetype i = 0; i < end; ++i) {
        const QChar c = text[i];
        const bool wordStart = i == 0 || !text[i - 1].isLetterOrNumber();
        if (c.isLetterOrNumber() && (wordStart || !wordStartsOnly) &&
            !taken.contains(c.toLower())) {
          at = i;
          break;
        }
      }
    }
    if (at < 0) {
      out.push_back(text);
      continue;
    }
    taken += text[at].toLower();
    out.push_back(text.left(at) + QLatin1Char('&') + text.mid(at));
  }
  return out;
}

std::string TrArgs(const char* source, std::initializer_list<std::string> args) {
  const std::string text = Tr(source);
  std::string out;
  auto next = args.begin();
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    const std::size_t length = text[i] == '%' ? ConversionLength(text, i) : 0;
    if (length > 0 && next != args.end()) {
      out += *next++;
      i += length;
      continue;
    }
    out += text[i++];
  }
  return out;
}

bool InstallUiLanguage(const std::string& code) {
  Catalogues& loaded = Loaded();
  Remove(loaded.program);
  Remove(loaded.qt);
  if (code.empty()) return true;

  auto program = std::make_unique<QTranslator>();
  if (!program->load(QStringLiteral(":/i18n/gemino_%1.qm").arg(QString::fromStdString(code)))) {
    return false;
  }
  QCoreApplication::installTranslator(program.get());
  loaded.program = std::move(program);

  // Qt's own texts are a bonus: a system without Qt's translations still shows ours.
  auto qt = std::make_unique<QTranslator>();
  if (qt->load(QStringLiteral("qtbase_%1").arg(QString::fromStdString(code)),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(qt.get());
    loaded.qt = std::move(qt);
  }
  return true;
}

bool InstallSystemUiLanguage() {
  return InstallUiLanguage(gemino::UiLanguageCode(gemino::ChooseUiLanguage(&std::getenv)));
}

}  // namespace gemino
