#!/usr/bin/python3
"""Walks what a screen reader sees of one program of the suite.

Started by run.sh inside its own X display and D-Bus session, with the
program already running. Plays the program's steps (menu commands and
buttons pressed through AT-SPI, keys typed with xdotool) and, at each
check, walks the AT-SPI tree of every window the program shows. A check
fails on:
  - a window whose role is neither frame nor dialog, or a dialog expected
    modal that is not;
  - a visible control a person can use (button, box, grid, check box, menu
    entry of the bar) without a name;
  - a focus on a control that is not shown.
Prints one line per finding and exits 1 when there was any.
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi

USABLE = {
    "push button", "toggle button", "check box", "radio button", "text", "password text", "entry",
    "table", "tree table", "list", "combo box", "spin button", "slider", "page tab",
}


def find_app(name, wait=20):
    end = time.time() + wait
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == name:
                return app
        time.sleep(0.2)
    sys.exit(f"{name}: no such application on the accessibility bus")


def state(acc, s):
    try:
        return acc.getState().contains(s)
    except Exception:
        return False


def shown(acc):
    return state(acc, pyatspi.STATE_SHOWING) and state(acc, pyatspi.STATE_VISIBLE)


def has_focus(acc):
    """Qt marks a table's current cell focused whether or not the table has
    the focus: such a cell counts only inside a focused table."""
    if not state(acc, pyatspi.STATE_FOCUSED):
        return False
    if acc.getRoleName() == "table cell":
        table = acc.parent
        return table is not None and state(table, pyatspi.STATE_FOCUSED)
    return True


def descendants(acc):
    for i in range(acc.childCount):
        c = acc.getChildAtIndex(i)
        if c is None:
            continue
        yield c
        yield from descendants(c)


def windows(app):
    return [w for w in (app.getChildAtIndex(i) for i in range(app.childCount)) if w is not None and shown(w)]


def label(acc):
    try:
        return f"{acc.getRoleName()} '{acc.name}'"
    except Exception:
        return "?"


class Walker:
    def __init__(self, program, app):
        self.program = program
        self.app = app
        self.findings = []
        self.checks = 0

    def find(self, role, name):
        """The shown object of that role and name, waiting for it a little."""
        end = time.time() + 10
        while time.time() < end:
            for w in windows(self.app):
                for acc in [w, *descendants(w)]:
                    if acc.getRoleName() == role and acc.name == name and (role == "menu item" or shown(acc)):
                        return acc
            time.sleep(0.2)
        sys.exit(f"{self.program}: no {role} '{name}' to act on")

    def press(self, role, name):
        """Presses through AT-SPI. An action that opens a modal window
        answers only when the window closes: the call is not waited for."""
        action = self.find(role, name).queryAction()
        Atspi.set_timeout(300, -1)
        try:
            action.doAction(0)
        except Exception:
            pass
        Atspi.set_timeout(-1, -1)
        time.sleep(0.8)

    def keys(self, *keys):
        for k in keys:
            subprocess.run(["xdotool", "key", "--clearmodifiers", k], check=True)
            time.sleep(0.25)
        time.sleep(0.5)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)
        time.sleep(0.3)

    def check(self, where, modal=None, gone=None):
        """Walks every shown window; `modal`: the caption of a window that
        must be a modal dialog; `gone`: one that must be closed by now."""
        self.checks += 1
        time.sleep(0.5)
        tops = windows(self.app)
        if not tops:
            self.fail(where, "no window shown")
        focused = []
        for w in tops:
            role = w.getRoleName()
            usable = [a for a in descendants(w) if shown(a) and a.getRoleName() in USABLE]
            unnamed = [a for a in usable if not a.name.strip()]
            # One line a window for the notes: what a screen reader meets there.
            print(f"window\t{self.program}\t{where}\t{w.name}\t{role}"
                  f"{' modal' if state(w, pyatspi.STATE_MODAL) else ''}\t{len(usable)}\t{len(unnamed)}")
            if role not in ("frame", "dialog"):
                self.fail(where, f"window '{w.name}' has the role {role}, not frame or dialog")
            if modal is not None and w.name == modal and not (role == "dialog" and state(w, pyatspi.STATE_MODAL)):
                self.fail(where, f"window '{w.name}' is not a modal dialog")
            for acc in descendants(w):
                if has_focus(acc):
                    focused.append(acc)
                role = acc.getRoleName()
                if not shown(acc):
                    continue
                if role in USABLE and not acc.name.strip():
                    self.fail(where, f"{role} without a name in '{w.name}'")
                if role == "menu item" and acc.parent is not None and acc.parent.getRoleName() == "menu bar" \
                        and not acc.name.strip():
                    self.fail(where, f"menu entry without a name in '{w.name}'")
        for acc in focused:
            if not shown(acc):
                self.fail(where, f"the focus is on {label(acc)}, which is not shown")
        if modal is not None and modal not in [w.name for w in tops]:
            self.fail(where, f"no window '{modal}' shown")
        if gone is not None and gone in [w.name for w in tops]:
            self.fail(where, f"the window '{gone}' is still shown")

    def fail(self, where, what):
        self.findings.append(f"{self.program}, {where}: {what}")


def trainer(w):
    w.check("start screen")
    w.press("menu item", "Изменить настройки")
    w.check("settings", modal="Настройки")
    w.keys("Escape")
    w.check("settings closed by Escape", gone="Настройки")
    w.press("menu item", "Об авторе и программе")
    w.check("about")
    w.keys("Escape")
    w.press("menu item", "Пройти тест")
    w.check("sign-in, groups", modal="Регистрация")
    w.keys("Down", "Return")  # the group 7А
    w.check("sign-in, students", modal="Регистрация")
    w.keys("Home", "space")  # its first student
    w.type("33333333")
    w.keys("Return")
    time.sleep(1)
    w.check("the test-file choice", gone="Регистрация")
    w.keys("Escape")
    w.keys("Return")  # "Начать тест"
    w.check("a question")
    w.keys("2")
    w.check("a question answered")


def gradebook(w):
    w.check("journal")
    w.press("menu item", "Настройки")
    w.check("password", modal="Настройки")


def roster(w):
    w.check("roster")


def setup(w):
    w.check("welcome")
    w.press("push button", "Начать установку")
    w.check("licence", modal="Лицензионное соглашение")
    w.press("push button", "Принять условия")
    w.check("target folder")


def main():
    program = sys.argv[1]
    steps = {"Velmaro3": trainer, "gradebook": gradebook, "roster": roster, "Velmarosetup3": setup}[program]
    walker = Walker(program, find_app(program))
    steps(walker)
    for f in walker.findings:
        print(f)
    print(f"{program}: {walker.checks} windows walked, {len(walker.findings)} findings")
    sys.exit(1 if walker.findings else 0)


if __name__ == "__main__":
    main()
