package org.makeover.game.platform;

import java.awt.Graphics2D;
import java.awt.image.BufferedImage;
import java.util.concurrent.atomic.AtomicBoolean;
import javax.swing.JDialog;
import javax.swing.JOptionPane;
import javax.swing.SwingUtilities;

/**
 * The desktop's alert dialogs, on Swing's event thread so that the game's thread never waits for a click.
 * An alert with one text is a notice with an OK button; an alert with a question and a second text asks
 * whether to quit: one button quits, the other, labelled with the second text, cancels.
 *
 * <p>Swing's first dialog loads the toolkit, the look and feel and the fonts of both scripts, which takes
 * seconds on a busy machine; a dialog shown meanwhile stays unpainted. {@link #warmUp()} does that work
 * at start, off the game's thread, so that an alert is drawn as soon as it appears.
 */
public final class AlertDialogs {
    /** The label of the button that quits, beside the game's own cancel label. */
    public static final String QUIT_LABEL = "确定";

    private static final String SAMPLE_TITLE = "确认退出游戏吗？";
    private static final String SAMPLE_TEXT = "Save Successfully! 取消";

    private static final AtomicBoolean askingToQuit = new AtomicBoolean();

    private AlertDialogs() {}

    /** Builds and paints a dialog nobody sees, on the event thread; returns at once. */
    public static void warmUp() {
        SwingUtilities.invokeLater(() -> {
            JOptionPane pane = new JOptionPane(SAMPLE_TEXT, JOptionPane.QUESTION_MESSAGE,
                    JOptionPane.DEFAULT_OPTION, null, new Object[] {QUIT_LABEL, SAMPLE_TEXT});
            JDialog dialog = pane.createDialog(null, SAMPLE_TITLE);
            dialog.pack();
            BufferedImage image = new BufferedImage(Math.max(1, dialog.getWidth()), Math.max(1, dialog.getHeight()),
                    BufferedImage.TYPE_INT_RGB);
            Graphics2D graphics = image.createGraphics();
            try {
                dialog.getRootPane().paint(graphics);
            } finally {
                graphics.dispose();
                dialog.dispose();
            }
        });
    }

    /** A notice with an OK button: the text, or the title when there is no text. */
    public static void showNotice(String title, String text) {
        SwingUtilities.invokeLater(() -> JOptionPane.showMessageDialog(null, text.isEmpty() ? title : text, title,
                JOptionPane.INFORMATION_MESSAGE));
    }

    /**
     * Asks the question with a quit button and a cancel button labelled cancelLabel; cancel has the focus,
     * so a stray Enter does not quit. quit runs on the event thread when the quit button is chosen. While
     * the question is open, asking again (the back key pressed twice) opens no second one.
     */
    public static void askToQuit(String question, String cancelLabel, Runnable quit) {
        if (!askingToQuit.compareAndSet(false, true)) {
            return;
        }
        SwingUtilities.invokeLater(() -> {
            Object[] buttons = {QUIT_LABEL, cancelLabel};
            int chosen;
            try {
                chosen = JOptionPane.showOptionDialog(null, question, question, JOptionPane.DEFAULT_OPTION,
                        JOptionPane.QUESTION_MESSAGE, null, buttons, cancelLabel);
            } finally {
                askingToQuit.set(false);
            }
            if (chosen == 0) {
                quit.run();
            }
        });
    }
}
