#!/usr/bin/python3
"""A class day with the keyboard alone, in real windows.

Started by run.sh inside its own X display and D-Bus session with the
program running. Every input is a key sent by xdotool (no pointer); what the
windows show is read through AT-SPI, as a screen reader reads it.
  class_day.py trainer SHOTS_DIR   sign-in with a password, the test chosen
      in the file dialog, multiple-choice and typed answers, the finish and
      the report window; screenshots of the focus on the sign-in grid and in
      the attempt
  class_day.py journal SHOTS_DIR   the journal opened and sorted by grade
Exits 1 with the step that failed.
"""
import os
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "accessibility"))
from walk import Walker, descendants, find_app, has_focus, shown, state, windows  # noqa: E402


class Day(Walker):
    """The walker's keys and typing; a failed step ends the day."""

    def __init__(self, program, shots):
        super().__init__(program, find_app(program))
        self.shots = shots
        self.step = "start"

    def fail(self, what):
        sys.exit(f"{self.step}: {what}")

    def shot(self, name):
        subprocess.run(["import", "-window", "root", os.path.join(self.shots, name)], check=True)

    def window(self, caption_start, wait=8):
        end = time.time() + wait
        while time.time() < end:
            for w in windows(self.app):
                if w.name.startswith(caption_start):
                    return w
            time.sleep(0.2)
        self.fail(f"no window '{caption_start}…' (shown: {[w.name for w in windows(self.app)]})")

    def gone(self, caption_start, wait=5):
        end = time.time() + wait
        while time.time() < end:
            if not any(w.name.startswith(caption_start) for w in windows(self.app)):
                return
            time.sleep(0.2)
        self.fail(f"the window '{caption_start}…' is still shown")

    def focused(self, wait=3):
        """The control that has the focus, waiting for one a little."""
        end = time.time() + wait
        while time.time() < end:
            for w in windows(self.app):
                for acc in descendants(w):
                    if has_focus(acc) and acc.getRoleName() != "table cell":
                        return acc
            time.sleep(0.2)
        self.fail("nothing has the focus")

    def expect_focus(self, role, name):
        acc = self.focused()
        if acc.getRoleName() != role or acc.name != name or not shown(acc):
            self.fail(f"the focus is on {acc.getRoleName()} '{acc.name}', not {role} '{name}'")

    def menu_entry_active(self, entry):
        """The open menu's highlighted entry is `entry`."""
        for i in range(self.app.childCount):
            w = self.app.getChildAtIndex(i)
            for acc in descendants(w) if w is not None else []:
                if acc.getRoleName() == "menu item" and acc.name == entry and state(acc, pyatspi.STATE_FOCUSED):
                    return True
        return False

    def shown_label(self, part, wait=5):
        end = time.time() + wait
        while time.time() < end:
            for w in windows(self.app):
                for acc in descendants(w):
                    if acc.getRoleName() == "label" and part in acc.name and shown(acc):
                        return acc.name
            time.sleep(0.2)
        self.fail(f"no label with '{part}' shown")


def trainer(day):
    day.step = "the menu opens the sign-in"
    day.keys("alt", "Return")
    day.window("Регистрация")
    day.expect_focus("table", "Выбирите свою группу или класс")
    day.keys("Down")
    day.shot("sign-in-grid.png")

    day.step = "a group and a student chosen, the password typed"
    day.keys("Return", "Home", "space")
    day.expect_focus("password text", "Введите индивидуальный пароль")
    day.type("33333333")
    day.keys("Return")
    day.gone("Регистрация")

    day.step = "the test chosen in the file dialog"
    time.sleep(1)
    dialog = day.focused()
    day.type("proba.txt")
    day.keys("Return")
    day.window("Тестируется ученик: Тестов Тест  7А")
    if any(w.getRoleName() == "dialog" for w in windows(day.app)):
        day.fail(f"the file dialog stayed open (focus was on {dialog.getRoleName()} '{dialog.name}')")

    day.step = "Начать тест"
    day.expect_focus("push button", "Начать тест")
    day.keys("Return")
    for number in range(1, 6):
        day.step = f"question {number}"
        acc = day.focused()
        if acc.getRoleName() == "text" and acc.name == "Ваш ответ":
            day.type("moskva")
            day.keys("Return")
        elif acc.getRoleName() == "text" and acc.name == "Вопрос":
            if number == 1:
                day.shot("attempt-question.png")
            day.keys("2")
        else:
            day.fail(f"the focus is on {acc.getRoleName()} '{acc.name}'")
        day.expect_focus("push button", "Продолжить")
        if number == 1:
            day.shot("attempt-answered.png")
        day.keys("Return")

    day.step = "the finish"
    grade = day.shown_label("Ваша оценка")  # 2 when the guesses went wrong
    print(f"trainer: {grade}")

    day.step = "the report window from the menu"
    # The bar: Пройти тест, О программе, Помошь, Настройки (locked after a
    # sign-in), Отчет.
    day.keys("alt", "Right", "Right", "Right", "Return")
    report = day.window("Отчет")
    text = [acc for acc in descendants(report) if acc.getRoleName() == "text"]
    if not text or "Тестов Тест" not in text[0].queryText().getText(0, -1):
        day.fail("the report window does not show the attempt")
    day.keys("Escape")
    day.gone("Отчет")


def journal(day):
    day.step = "the journal opens"
    main = day.window("Журнал оценок")
    day.expect_focus("table", "Журнал")
    table = [acc for acc in descendants(main) if acc.getRoleName() == "table"][0].queryTable()

    def column(c):
        return [table.getAccessibleAt(r, c).name for r in range(table.nRows)]

    def sort_by(entry, c):
        day.step = f"{entry} from the menu"
        before = column(c)
        day.keys("alt", "Down")
        for _ in range(20):
            if day.menu_entry_active(entry):
                break
            day.keys("Down")
        else:
            day.fail(f"no menu entry '{entry}' reached")
        day.keys("Return")
        time.sleep(1)
        after = column(c)
        print(f"journal: {entry}: {before} -> {after}")
        if sorted(after) != sorted(before) or after not in (sorted(after), sorted(after, reverse=True)):
            day.fail(f"not sorted: {after}")

    sort_by("Отсортировать по фамилиям", 1)
    sort_by("Отсортировать по Оценке", 4)


def main():
    what, shots = sys.argv[1], sys.argv[2]
    day = Day({"trainer": "Velmaro3", "journal": "gradebook"}[what], shots)
    {"trainer": trainer, "journal": journal}[what](day)
    print(f"{what}: done with the keyboard alone")


if __name__ == "__main__":
    main()
