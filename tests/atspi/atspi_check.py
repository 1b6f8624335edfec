#!/usr/bin/python3
"""Reads the running game over the accessibility bus the way a screen reader does, and plays
with it: the bid and the cards through their buttons' actions, the hand's last dialog
answered the same way.

  atspi_check.py --player NAME [--stage tree|full|keys|mouse|sheet] [--pid PID] [--shot PNG]

"tree" stops once a new game has been started from the menu; "full" plays the hand through.
"keys" plays a hand in a large window with the keyboard alone: it reads only what the bus
says and acts only by key presses (xdotool, to the window of process PID); --shot keeps a
picture of the board mid-hand with the keyboard's mark on it. "sheet" reads the score sheet of
the saved game the caller left in the program's folder.
Exit status: 0 passed, 1 failed.
"""

import argparse
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

RANKS = ["Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine", "Ten",
         "Jack", "Queen", "King", "Ace"]
SUITS = ["Clubs", "Diamonds", "Hearts", "Spades"]
CARD_NAME = re.compile(r"^(%s) of (%s)$" % ("|".join(RANKS), "|".join(SUITS)))
BID_NAME = re.compile(r"^Bid ([1-9]|1[0-3])$")
PRESS = "Press"  # the name Qt's bridge gives QAccessibleActionInterface::pressAction()
NAMED_ROLES = {"push button", "list item", "label", "status bar", "menu item"}
# The hand's cards are pressable list items: a reader says the card and its place, no role word.
CARD_ROLE = "list item"

failures = []
name_events = []  # (role, new name) of every accessible-name change, in order
focus_events = []  # (role, name) of everything that took the focus, in order


def log(text):
    print(text, flush=True)


def check(ok, what):
    log(("ok    " if ok else "FAIL  ") + what)
    if not ok:
        failures.append(what)
    return ok


def pump(seconds):
    """Lets the bus deliver events for a while: the listener only hears while we pump."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def wait_for(find, seconds, step=0.2):
    end = time.monotonic() + seconds
    while True:
        found = find()
        if found:
            return found
        if time.monotonic() >= end:
            return None
        pump(step)


def squash(text):
    return " ".join((text or "").split())


def safe(fn, default=None):
    try:
        return fn()
    except Exception:  # the object went away while we read it
        return default


def showing(o):
    return safe(lambda: o.getState().contains(pyatspi.STATE_SHOWING), False)


def role(o):
    return safe(o.getRoleName, "")


def name(o):
    return safe(lambda: o.name, "") or ""


def description(o):
    return safe(lambda: o.description, "") or ""


def walk(o):
    yield o
    for i in range(safe(lambda: o.childCount, 0)):
        child = safe(lambda: o.getChildAtIndex(i))
        if child is not None:
            yield from walk(child)


def actions(o):
    try:
        a = o.queryAction()
    except NotImplementedError:
        return []
    return [safe(lambda: a.getName(i), "") for i in range(a.nActions)]


def press(o, action=PRESS):
    """Does the named action, as a screen reader's 'activate' does."""
    a = o.queryAction()
    for i in range(a.nActions):
        if a.getName(i) == action:
            return a.doAction(i)
    raise RuntimeError("%r has no %r action (it has %r)" % (name(o), action, actions(o)))


def extents(o):
    e = safe(lambda: o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
    return "(%d,%d %dx%d)" % (e.x, e.y, e.width, e.height) if e else "(no extents)"


def find_app():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(safe(lambda: desktop.childCount, 0)):
        app = safe(lambda: desktop.getChildAtIndex(i))
        if app is not None and name(app).lower() == "larkspur":
            return app
    return None


def windows(app):
    return [w for w in (safe(lambda: app.getChildAtIndex(i)) for i in range(safe(lambda: app.childCount, 0)))
            if w is not None]


def showing_of(app, roles=None):
    """Everything on screen in every window of the program."""
    return [o for w in windows(app) if showing(w) for o in walk(w)
            if showing(o) and (roles is None or role(o) in roles)]


def report_unnamed(app, when):
    """Lists every control a player uses that says nothing; returns the unnamed push buttons."""
    unnamed = [o for o in showing_of(app, NAMED_ROLES) if not name(o).strip()]
    if unnamed:
        log("note  %s: %d unnamed on screen: %s" % (when, len(unnamed), ", ".join(
            "%s %s" % (role(o), extents(o)) for o in unnamed)))
    else:
        log("note  %s: every push button, label, status bar and menu item on screen has a name" % when)
    return [o for o in unnamed if role(o) in ("push button", CARD_ROLE)]


def hand(app):
    return [o for o in showing_of(app, {CARD_ROLE}) if CARD_NAME.match(name(o))]


def info_line(app):
    lines = showing_of(app, {"status bar"})
    return lines[0] if lines else None


def on_focus(event):
    focus_events.append((role(event.source), name(event.source)))


def check_focus(when, since, expected):
    """Where the focus went, as a reader hears it: the last focus event since `since`."""
    pump(0.3)
    moves = focus_events[since:]
    where = "%s %r" % moves[-1] if moves else "did not move"
    return check(bool(moves) and expected(*moves[-1]), "focus %s: %s" % (when, where))


def on_name_change(event):
    new = event.any_data if isinstance(event.any_data, str) else name(event.source)
    name_events.append((role(event.source), new))


# --- the parts that read the tree and drive the menu ---------------------------------------


def stage_tree(app):
    main = wait_for(lambda: next((w for w in windows(app) if showing(w) and name(w) == "Larkspur"), None), 10)
    if not check(main is not None, "the main window 'Larkspur' is on screen"):
        return None
    check(role(main) == "frame", "the main window is a frame (it is %r)" % role(main))
    labels = [name(o) for o in walk(main) if role(o) == "label" and showing(o)]
    check("Welcome to Larkspur" in labels, "the welcome screen's title reads as a label")
    menus = {name(o): o for o in walk(main) if role(o) == "menu item"}
    for item in ["Play", "New Game", "Load Saved Game", "Save Game", "Exit", "Rules and Help"]:
        check(item in menus, "menu item %r is in the tree" % item)
    report_unnamed(app, "at start")
    new_game = menus.get("New Game")
    if not check(new_game is not None and PRESS in actions(new_game), "New Game has the %r action" % PRESS):
        return None
    seen = len(name_events)
    press(new_game)
    # The deal hides the welcome screen and puts the dealer in the information line.
    gone = wait_for(lambda: not any(name(o) == "Welcome to Larkspur" for o in showing_of(app, {"label"})), 10)
    check(bool(gone), "New Game through the menu's action starts a game (the welcome screen goes)")
    dealing = wait_for(lambda: any(re.search(r"is dealing", n) for _, n in name_events[seen:]), 10)
    check(bool(dealing), "the information line's 'is dealing' was heard as a name change")
    return main


def stage_sheet(app):
    """The score sheet of a saved game, opened from the menu: a window with a table whose
    headers and cells a reader reads, the first cell of a row reading the whole hand."""
    main = wait_for(lambda: next((w for w in windows(app) if showing(w) and name(w) == "Larkspur"), None), 10)
    if not check(main is not None, "the main window 'Larkspur' is on screen"):
        return
    menus = {name(o): o for o in walk(main) if role(o) == "menu item"}
    item = menus.get("Score Sheet")
    if not check(item is not None and PRESS in actions(item), "menu item 'Score Sheet' has the %r action" % PRESS):
        return
    press(item)
    sheet = wait_for(lambda: next((w for w in windows(app) if showing(w) and name(w) == "Score sheet"), None), 10)
    if not check(sheet is not None, "the window 'Score sheet' opens"):
        log("note  windows: %s" % [(role(w), name(w), showing(w)) for w in windows(app)])
        return
    table = next((o for o in walk(sheet) if role(o) == "table"), None)
    if not check(table is not None, "the score sheet holds a table"):
        return
    check(name(table) == "Score sheet", "the table is named 'Score sheet' (it is %r)" % name(table))
    t = safe(table.queryTable)
    if not check(t is not None, "the table answers as a table"):
        return
    check(t.nRows == 2 and t.nColumns == 14, "two hands of fourteen columns (%d x %d)" % (t.nRows, t.nColumns))
    headers = [squash(safe(lambda: t.getColumnDescription(c), "") or name(safe(lambda: t.getColumnHeader(c))))
               for c in range(t.nColumns)]
    log("note  headers: %s" % headers)
    for h in ["Hand", "Dealer", "Trumps", "Player bid", "Your total", "Their total", "Deal"]:
        check(h in headers, "the column header %r is read" % h)
    first = squash(name(t.getAccessibleAt(0, 0)))
    log("note  the first cell reads %r" % first)
    check(first.startswith("Hand 1, deal 42, East Bot dealt, Spades trumps. Bids: "),
          "the first cell of a row reads the whole hand")
    check(squash(name(t.getAccessibleAt(1, 13))) == "7", "the second hand's deal reads 7")
    check(squash(name(t.getAccessibleAt(1, 11))) == "122", "the second hand's total reads 122")


# --- the parts that play, by the names the accessibility work gives the controls ---------


def heard_exactly(text, since):
    return any(r == "status bar" and n == text for r, n in name_events[since:])


def wait_to_hear(app, text, since, seconds, what):
    """Waits on the events alone, as a screen reader would; says what the line reads if not."""
    if wait_for(lambda: heard_exactly(text, since), seconds, step=0.05):
        return check(True, "%s: the status bar's name change %r was heard" % (what, text))
    line = info_line(app)
    check(False, "%s: the status bar's name change %r was heard (the status bar %s)"
          % (what, text, "reads %r" % name(line) if line else "is not on screen"))
    return False


def stage_bid(app, player, act=None):
    act = act or press
    focus = len(focus_events)
    if not wait_to_hear(app, player + " please make your bid", 0, 40, "bidding"):
        return False
    check_focus("when the bid panel opens", focus, lambda r, n: r == "push button" and n == "Bid 1")
    bids = [o for o in showing_of(app, {"push button"}) if BID_NAME.match(name(o))]
    unnamed = report_unnamed(app, "while bidding")
    if not check(sorted(name(b) for b in bids) == sorted("Bid %d" % n for n in range(1, 14)),
                 "the bid panel shows 13 push buttons 'Bid 1'..'Bid 13' (found %r)" % [name(b) for b in bids]):
        return False
    check(not unnamed, "no push button is unnamed while bidding")
    check(all(PRESS in actions(b) for b in bids), "every bid button has the %r action" % PRESS)
    three = next(b for b in bids if name(b) == "Bid 3")
    act(three)
    return check(bool(wait_for(lambda: not showing(three), 5)), "pressing 'Bid 3' bids: the panel closes")


class Hand:
    def __init__(self, app, main, player, act=None):
        self.app, self.player = app, player
        self.act = act or press
        self.since = 0  # where in the heard names this turn's prompt may start
        self.tried_refusal = False
        lists = [o for o in walk(main) if role(o) == "list" and showing(o)]
        self.list = lists[0] if lists else None

    def last_lines(self, count=4):
        n = safe(lambda: self.list.childCount, 0) if self.list else 0
        return [squash(name(safe(lambda: self.list.getChildAtIndex(i)))) for i in range(max(0, n - count), n)]

    def turn(self, turn):
        app, player = self.app, self.player
        prompt = player + " please play a card."
        focus = len(focus_events)
        if not wait_to_hear(app, prompt, self.since, 40, "turn %d" % turn):
            return False
        if turn == 1:
            check_focus("when the first turn starts", focus,
                        lambda r, n: r == CARD_ROLE and CARD_NAME.match(n) is not None)
        cards = hand(app)
        if not check(len(cards) == 14 - turn, "turn %d: %d card buttons named like 'Queen of Hearts' in the hand"
                     " (found %d)" % (turn, 14 - turn, len(cards))):
            report_unnamed(app, "turn %d" % turn)
            return False
        if turn == 1:
            check(not report_unnamed(app, "on the first turn"), "no push button is unnamed on the player's turn")
            check(all(PRESS in actions(c) for c in cards), "every card button has the %r action" % PRESS)
        playable = [c for c in cards if "not playable" not in description(c)]
        refused = [c for c in cards if "not playable" in description(c)]
        if not check(bool(playable), "turn %d: some card is playable" % turn):
            return False
        if refused and not self.tried_refusal:
            self.tried_refusal = True
            card, before = name(refused[0]), len(name_events)
            self.act(refused[0])
            heard = wait_for(lambda: any(r == "status bar" and "sorry, you must follow suit" in n
                                         for r, n in name_events[before:]), 3, step=0.05)
            check(bool(heard), "turn %d: %s, described 'not playable', is refused and the refusal is heard"
                  % (turn, card))
            check(name(refused[0]) == card and showing(refused[0]), "turn %d: the refused %s stays in the hand"
                  % (turn, card))
        chosen = playable[0]
        card = name(chosen)
        self.since = len(name_events)
        self.act(chosen)
        left = wait_for(lambda: name(chosen) != card or not showing(chosen), 5, step=0.05)
        check(bool(left), "turn %d: %s, pressed, leaves the hand" % (turn, card))
        said = player + " played " + card
        listed = wait_for(lambda: said in self.last_lines(), 5, step=0.05)
        check(bool(listed), "turn %d: the cards-played list reads %r (its last lines: %r)"
              % (turn, said, self.last_lines()))
        return True


def open_dialog(app, main):
    """The window other than the main one that shows push buttons, and its buttons."""
    index = safe(main.getIndexInParent)
    for w in windows(app):
        if safe(w.getIndexInParent) != index and showing(w):
            buttons = [o for o in walk(w) if showing(o) and role(o) == "push button"]
            if buttons:
                return w, buttons
    return None


def stage_dialog(app, main, act=None):
    act = act or press

    def dialog():
        return open_dialog(app, main)

    focus = len(focus_events)
    found = wait_for(dialog, 40)
    if not check(found is not None, "after the last trick a dialog window with push buttons opens"):
        report_unnamed(app, "at the hand's end")
        return False
    window, buttons = found
    texts = [name(o) for o in walk(window) if showing(o) and role(o) == "label" and name(o).strip()]
    log("note  the dialog is a %r named %r; it reads %r; its buttons %r"
        % (role(window), name(window), texts, [name(b) for b in buttons]))
    check_focus("when the dialog opens", focus, lambda r, n: r == "push button" and n == "Next Hand")
    check(role(window) in {"dialog", "alert"}, "the dialog's role is dialog or alert (it is %r)" % role(window))
    check(not report_unnamed(app, "with the dialog open"), "no push button is unnamed while the dialog is open")
    check(all(PRESS in actions(b) for b in buttons), "every dialog button has the %r action" % PRESS)
    answer = next((b for b in buttons if name(b) == "Next Hand"), buttons[0])
    chosen = name(answer)
    act(answer)
    closed = wait_for(lambda: dialog() is None, 5)
    return check(bool(closed), "pressing %r answers the dialog: it closes" % chosen)


# --- a hand by the keyboard alone, in a large window --------------------------------------
# What it reads comes from the bus only; what it does is key presses only, sent by XTEST so
# they reach the program as a player's typing does.

DESIGN_CARD = (71, 96)  # a card in pixels at the design size
DESIGN_BOARD = (784, 610)  # the board above the status bar, in pixels at the design size
LARGE = (1920, 1080)
SHOT_TURN = 6  # mid-hand: seven cards still in it
REFUSAL = " sorry, you must follow suit. Please try again"


class Keys:
    def __init__(self):
        self.sent = []

    def press(self, *keys):
        subprocess.run(["xdotool", "key", "--delay", "20"] + list(keys), check=True)
        self.sent += keys
        pump(0.05)


def xdotool(*args):
    done = subprocess.run(["xdotool"] + list(args), capture_output=True, text=True)
    return done.stdout.split() if done.returncode == 0 else []


def box(o):
    e = safe(lambda: o.queryComponent().getExtents(pyatspi.DESKTOP_COORDS))
    return (e.x, e.y, e.width, e.height) if e else None


def focused_button(app):
    return next((o for o in showing_of(app, {"push button", CARD_ROLE})
                 if safe(lambda: o.getState().contains(pyatspi.STATE_FOCUSED), False)), None)


def checked(o):
    return safe(lambda: o.getState().contains(pyatspi.STATE_CHECKED), False)


def main_window(app):
    return next((w for w in windows(app) if showing(w) and name(w) == "Larkspur"), None)


def large_window(app, main, pid, keys):
    """Fit Table to Window by its shortcut, then the X window made large, as a player would."""
    found = wait_for(lambda: xdotool("search", "--all", "--onlyvisible", "--pid", str(pid), "--name", "^Larkspur$"), 10)
    if not check(bool(found), "the program's window is found on the X screen (%r)" % found):
        return False
    window = found[0]
    focus = xdotool("getwindowfocus")
    check(focus == [window], "the program has the keyboard when it starts (the X focus is %r, its window %s)"
          % (focus, window))
    if focus != [window]:
        xdotool("windowfocus", "--sync", window)
    fit = next((o for o in walk(main) if role(o) == "menu item" and name(o) == "Fit Table to Window"), None)
    if not check(fit is not None, "the menu item 'Fit Table to Window' is in the tree"):
        return False
    was = checked(fit)
    keys.press("ctrl+0")
    check(not was and wait_for(lambda: checked(fit), 3), "Ctrl+0 checks 'Fit Table to Window' (it was %s)"
          % ("checked" if was else "not checked"))
    xdotool("windowmove", "--sync", window, "0", "0")
    xdotool("windowsize", "--sync", window, str(LARGE[0]), str(LARGE[1]))
    large = wait_for(lambda: box(main) == (0, 0) + LARGE, 5)
    return check(bool(large), "the window is %dx%d at the screen's corner (its extents %s)"
                 % (LARGE + (extents(main),)))


def board_scale(app, main):
    """The scale the board should have in this window: the client area between the menu bar
    and the status bar, fitted to the design board."""
    frame = box(main)
    bar = next((box(o) for o in walk(main) if role(o) == "menu bar" and showing(o)), None)
    bottom = frame[1] + frame[3]
    status = [box(o) for o in showing_of(app, {"status bar"})]
    status = [b for b in status if b and b[2] == frame[2] and b[1] + b[3] == bottom]
    if bar is None or not status:
        check(False, "the menu bar and the status bar across the window's foot are on the bus (%r, %r)"
              % (bar, status))
        return None
    top = bar[1] + bar[3]
    return min(frame[2] / DESIGN_BOARD[0], (bottom - top - status[0][3]) / DESIGN_BOARD[1])


def check_scaled(app, main, cards):
    s = board_scale(app, main)
    if s is None:
        return
    want = (round(DESIGN_CARD[0] * s), round(DESIGN_CARD[1] * s))
    sizes = sorted({box(c)[2:] for c in cards})
    log("note  board scale %.3f in the %dx%d window: a card should be %dx%d px (the design %dx%d)"
        % ((s,) + LARGE + want + DESIGN_CARD))
    check(s >= 1.5, "the board is scaled up by 1.5 or more in the large window (%.3f)" % s)
    check(all(abs(w - want[0]) <= 1 and abs(h - want[1]) <= 1 for w, h in sizes),
          "every card button's extents are %dx%d, the design card times %.3f (they are %r)" % (want + (s, sizes)))


class KeyHand:
    def __init__(self, app, main, player, keys, shot):
        self.app, self.main, self.player, self.keys, self.shot = app, main, player, keys, shot
        self.since = 0
        self.tried_refusal = False
        self.busy = 0.0  # seconds spent on our own turns, from each prompt to the card played
        self.listen = None  # called as a turn opens, before its first key: what a listener waits for
        self.stray_moves = []  # arrows that did not move the focus to the next card in hand order
        lists = [o for o in walk(main) if role(o) == "list" and showing(o)]
        self.list = lists[0] if lists else None

    def cards(self):
        """The hand, left to right as it lies on the table."""
        return sorted(hand(self.app), key=lambda c: box(c) or (0, 0))

    def focused(self):
        f = focused_button(self.app)
        return f if f is not None and CARD_NAME.match(name(f)) else None

    def move_to(self, wanted, what, turn):
        """Left or Right from the focused card to the nearest card `wanted` accepts."""
        for _ in range(30):
            cards = self.cards()
            names = [name(c) for c in cards]
            at = self.focused()
            if at is None or name(at) not in names:
                check(False, "turn %d: the focus is on a card in the hand (it is on %r)"
                      % (turn, name(at) if at else None))
                return None
            i = names.index(name(at))
            if wanted(at):
                return at
            targets = [j for j, c in enumerate(cards) if wanted(c)]
            if not targets:
                check(False, "turn %d: the hand holds %s" % (turn, what))
                return None
            j = min(targets, key=lambda j: (abs(j - i), j))
            step = 1 if j > i else -1
            self.keys.press("Right" if step > 0 else "Left")
            expected = names[i + step]
            if not wait_for(lambda: name(self.focused()) == expected, 2, step=0.05):
                self.stray_moves.append("turn %d: %s from %s went to %r, not %s" % (
                    turn, "Right" if step > 0 else "Left", names[i], name(self.focused()), expected))
        check(False, "turn %d: thirty arrows reach %s" % (turn, what))
        return None

    def turn(self, turn):
        app, player = self.app, self.player
        if not wait_to_hear(app, player + " please play a card.", self.since, 40, "turn %d" % turn):
            return False
        cards = self.cards()
        if not check(len(cards) == 14 - turn, "turn %d: %d cards in the hand (found %d)"
                     % (turn, 14 - turn, len(cards))):
            return False
        if turn == 1:
            check_scaled(app, self.main, cards)
        if self.listen:
            self.listen()
        began, first_key = time.monotonic(), len(self.keys.sent)
        at_prompt = name(self.focused())
        self.keys.press("Right")  # the first key of the turn shows the mark
        if not check(bool(wait_for(self.focused, 2, step=0.05)), "turn %d: after the first arrow the focus is"
                     " on a card in the hand" % turn):
            return False
        pump(0.1)
        after_arrow = name(self.focused())
        refused = [name(c) for c in cards if "not playable" in description(c)]
        if refused and not self.tried_refusal:
            self.tried_refusal = True
            bad = self.move_to(lambda c: "not playable" in description(c), "a card described 'not playable'", turn)
            if bad is not None:
                card, before = name(bad), len(name_events)
                self.keys.press("Return")
                heard = wait_for(lambda: heard_exactly(player + REFUSAL, before), 3, step=0.05)
                check(bool(heard), "turn %d: Return on %s, described 'not playable', is refused: the info line"
                      " says %r" % (turn, card, player + REFUSAL))
                pump(0.3)
                check([name(c) for c in self.cards()] == [name(c) for c in cards],
                      "turn %d: the refused %s stays in the hand, and so does every other card" % (turn, card))
        good = self.move_to(lambda c: "not playable" not in description(c), "a playable card", turn)
        if good is None:
            return False
        card = name(good)
        if turn == SHOT_TURN and self.shot:
            self.picture(good)
        self.since = len(name_events)
        self.keys.press("Return")
        left = wait_for(lambda: card not in [name(c) for c in hand(app)], 5, step=0.05)
        check(bool(left), "turn %d: Return on %s plays it: it leaves the hand" % (turn, card))
        self.busy += time.monotonic() - began
        log("note  turn %d: %.1f s from the prompt to %s played, keys %s (the focus on %r at the prompt,"
            " %r after the first arrow)" % (turn, time.monotonic() - began, card,
                                            " ".join(self.keys.sent[first_key:]), at_prompt, after_arrow))
        said = player + " played " + card
        check(bool(wait_for(lambda: said in self.last_lines(), 5, step=0.05)),
              "turn %d: the cards-played list reads %r" % (turn, said))
        return bool(left)

    def last_lines(self, count=4):
        n = safe(lambda: self.list.childCount, 0) if self.list else 0
        return [squash(name(safe(lambda: self.list.getChildAtIndex(i)))) for i in range(max(0, n - count), n)]

    def picture(self, card):
        import xshot
        frame, mark = box(self.main), box(card)
        try:
            xshot.save(self.shot, *frame)
            pad = mark[2] // 3
            crop = (max(0, mark[0] - pad), max(0, mark[1] - pad), mark[2] + 2 * pad, mark[3] + 2 * pad)
            root, ext = os.path.splitext(self.shot)
            xshot.save(root + "-mark" + ext, *crop)
            log("note  the window mid-hand, %s marked at %s: %s (and the card alone: %s)"
                % (name(card), extents(card), self.shot, root + "-mark" + ext))
        except (OSError, RuntimeError) as e:
            log("note  no picture of the window: %s" % e)


def key_dialog(app, main, keys):
    """The hand's last dialog answered by keys: Tab away from the marked first button and back,
    then Return on "Next Hand"."""
    window, buttons = open_dialog(app, main)
    names = [name(b) for b in buttons]
    log("note  the dialog %r, its buttons %r" % (name(window), names))

    def focus_in_dialog():
        f = focused_button(app)
        return name(f) if f is not None and name(f) in names else None

    first = wait_for(focus_in_dialog, 2)
    check(first == "Next Hand", "the dialog opens with the focus on 'Next Hand' (it is on %r)" % first)
    keys.press("Tab")
    moved = wait_for(lambda: focus_in_dialog() not in (None, first), 2, step=0.05)
    check(bool(moved), "Tab moves the focus to another of the dialog's buttons (%r)" % focus_in_dialog())
    keys.press("shift+Tab")
    back = wait_for(lambda: focus_in_dialog() == "Next Hand", 2, step=0.05)
    if not check(bool(back), "Shift+Tab brings it back to 'Next Hand' (it is on %r)" % focus_in_dialog()):
        return False
    seen = len(name_events)
    keys.press("Return")
    closed = wait_for(lambda: open_dialog(app, main) is None, 5)
    check(bool(closed), "Return on 'Next Hand' answers the dialog: it closes")
    dealing = wait_for(lambda: any("is dealing" in n for _, n in name_events[seen:]), 15)
    return check(bool(dealing), "the next hand is dealt (its 'is dealing' is heard)")


def stage_keys(app, player, pid, shot):
    main = wait_for(lambda: main_window(app), 10)
    if not check(main is not None, "the main window 'Larkspur' is on screen"):
        return
    keys = Keys()
    if not large_window(app, main, pid, keys):
        return
    seen, setup = len(name_events), len(keys.sent)
    started = time.monotonic()
    keys.press("F2")
    if not wait_to_hear(app, player + " please make your bid", seen, 40, "bidding by keys"):
        return
    first = wait_for(lambda: name(focused_button(app)) or None, 2)
    check(first == "Bid 1", "the focus is on 'Bid 1' when the bid panel opens (it is on %r)" % first)
    keys.press("3")
    marked = wait_for(lambda: name(focused_button(app)) == "Bid 3", 2, step=0.05)
    check(bool(marked), "typing 3 marks 'Bid 3' (the focus is on %r)" % name(focused_button(app)))
    keys.press("Return")
    closed = wait_for(lambda: not any(BID_NAME.match(name(o)) for o in showing_of(app, {"push button"})), 5)
    if not check(bool(closed), "Return bids: the bid panel closes"):
        return
    play = KeyHand(app, main, player, keys, shot)
    if not all(play.turn(turn) for turn in range(1, 14)):
        return
    if not play.tried_refusal:
        # a deal where the player never holds a card that may not follow is rare, and no fault
        log("note  no card was described 'not playable' on any turn of this deal: no refusal tried")
    check(not play.stray_moves, "every arrow moved the focus to the next card in hand order %r" % play.stray_moves)
    if not check(bool(wait_for(lambda: open_dialog(app, main), 40)), "after the last trick the Scores dialog opens"):
        return
    took, hand_keys = time.monotonic() - started, len(keys.sent) - setup
    log("note  the hand by keys: %.1f s from F2 to the Scores dialog, %d keys (and %d before F2); %.1f s"
        " of it on the player's 13 turns, from each prompt to the card played" % (took, hand_keys, setup, play.busy))
    key_dialog(app, main, keys)
    log("note  %d keys sent in all: %s" % (len(keys.sent), " ".join(keys.sent)))


# --- a hand by the mouse alone, in a large window -----------------------------------------
# The same checks as the full stage, but every bid, card and answer is a click at the place
# the bus gives for it, sent by XTEST as a player's mouse is.

def click(o):
    """A click where the control shows: a card of the fanned hand shows only its left strip."""
    x, y, w, h = box(o)
    at = (x + max(4, w // 8), y + h // 2) if CARD_NAME.match(name(o)) else (x + w // 2, y + h // 2)
    subprocess.run(["xdotool", "mousemove", "--sync", str(at[0]), str(at[1]), "click", "1"], check=True)
    pump(0.05)


def stage_mouse(app, player, pid):
    main = wait_for(lambda: main_window(app), 10)
    if not check(main is not None, "the main window 'Larkspur' is on screen"):
        return
    keys = Keys()
    if not large_window(app, main, pid, keys):
        return
    started = time.monotonic()
    keys.press("F2")
    if not stage_bid(app, player, act=click):
        return
    check_scaled(app, main, hand(app))
    play = Hand(app, main, player, act=click)
    if not all(play.turn(turn) for turn in range(1, 14)):
        return
    log("note  the hand by mouse in the %dx%d window: %.1f s from F2 to the last card"
        % (LARGE + (time.monotonic() - started,)))
    stage_dialog(app, main, act=click)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--player", required=True)
    parser.add_argument("--stage", choices=["tree", "full", "keys", "mouse", "sheet"], default="full")
    parser.add_argument("--pid", type=int, help="the program's process, for its X window (keys)")
    parser.add_argument("--shot", help="where the keys stage keeps its picture of the window")
    args = parser.parse_args()

    app = wait_for(find_app, 20)
    if not check(app is not None, "the application 'Larkspur' is on the accessibility bus"):
        return 1
    # Registered once the program is on the bus, so it hears of it by the registry's signal
    # rather than a question it may have asked a moment before.
    pyatspi.Registry.registerEventListener(on_name_change, "object:property-change:accessible-name")
    pyatspi.Registry.registerEventListener(on_focus, "focus:")
    pump(0.5)
    started = time.monotonic()
    if args.stage == "keys":
        stage_keys(app, args.player, args.pid, args.shot)
        main = None
    elif args.stage == "mouse":
        stage_mouse(app, args.player, args.pid)
        main = None
    elif args.stage == "sheet":
        stage_sheet(app)
        main = None
    else:
        main = stage_tree(app)
    if main is not None and args.stage == "full" and stage_bid(app, args.player):
        hand_play = Hand(app, main, args.player)
        if all(hand_play.turn(turn) for turn in range(1, 14)):
            stage_dialog(app, main)
    log("note  %.1f s from the program on the bus to the end of the checks" % (time.monotonic() - started))
    pyatspi.Registry.deregisterEventListener(on_name_change, "object:property-change:accessible-name")
    pyatspi.Registry.deregisterEventListener(on_focus, "focus:")
    if failures:
        log("names heard changing: %s" % "; ".join("%s %r" % e for e in name_events[-40:]))
        log("%d check(s) failed:" % len(failures))
        for f in failures:
            log("  " + f)
        return 1
    log("all checks passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
