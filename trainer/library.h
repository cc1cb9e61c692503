#pragma once
// The reference library carried inside the trainer: which resource each
// entry of the menu "Фото и документы" shows or writes out, and the hidden
// documents opened by a phrase typed into the settings window.
#include <string>

namespace trainer {

// A document entry: shown in the document window when `fileName` is null,
// otherwise a Word document written to the data folder under that name and
// opened there.
struct LibraryEntry {
  const char* caption;  // UTF-8
  int resource;
  const char* fileName;
};

// "Фото с проектных олимпиад": three Word documents of photos.
inline constexpr LibraryEntry kPhotoEntries[3] = {
    {"Фото: первый этап, презентации", 15, "pres.doc"},
    {"Фото: первый этап, программирование и компьютерная графика", 16, "fotokvend.doc"},
    {"Фото: первый этап, веб-сайты", 17, "fotoupk.doc"},
};

// "Документы проектной олимпиады", numbered "1) " to "16) " in the menu.
inline constexpr LibraryEntry kDocumentEntries[16] = {
    {"Анкета участника", 5, nullptr},
    {"Положение об олимпиаде (для учителей)", 6, nullptr},
    {"Положение об олимпиаде (для учащихся)", 7, nullptr},
    {"Требования к пояснительной записке", 8, nullptr},
    {"Образец пояснительной записки", 9, nullptr},
    {"Темы второго этапа: сайты и презентации", 10, nullptr},
    {"Темы второго этапа: программирование", 11, nullptr},
    {"Отчет об организации олимпиад", 13, nullptr},
    {"Итоги олимпиад", 12, nullptr},
    {"Участники первого этапа: презентации", 18, "spresent.doc"},
    {"Участники первого этапа: программирование", 19, "spkvend.doc"},
    {"Победители первого этапа", 20, "pobkvend.doc"},
    {"Участники первого этапа: веб-сайты", 21, "spupk.doc"},
    {"Победители: сайты и электронная музыка, секция 1", 22, "pobw1.doc"},
    {"Победители: сайты и электронная музыка, секция 2", 23, "pobw2.doc"},
    {"Победители: сайты в тестовых заданиях", 24, "pobwbtst.doc"},
};

// The photo show: photos 26 to 33, starting at 28; its music in the data
// folder.
inline constexpr int kFirstShownPhoto = 28;
inline constexpr int kFirstPhoto = 26;
inline constexpr int kLastPhoto = 33;
inline constexpr const char* kMusicFile = "1.rmi";
inline constexpr int kMusicResource = 42;

inline constexpr int kManual = 25;
inline constexpr int kListing = 45;

// The resource of the hidden document whose phrase is exactly `text`
// (Windows-1251, the whole text of the password box), or 0. The phrases are
// build settings of the trainer, checked in a fixed order.
int hiddenDocument(const std::string& text);

}  // namespace trainer
